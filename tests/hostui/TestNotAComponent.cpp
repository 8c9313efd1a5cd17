// A shared library without the entry points of an editor component.
extern "C" int NotAnEntryPoint() { return 0; }
