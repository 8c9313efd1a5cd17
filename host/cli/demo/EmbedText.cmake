# Writes the bytes of INPUT into OUTPUT as the definition of
# `const char SYMBOL[]` (zero-terminated) and `const std::size_t SYMBOLSize`.
file(READ ${INPUT} bytes HEX)
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "'\\\\x\\1'," chars "${bytes}")
string(LENGTH "${bytes}" hexLength)
math(EXPR size "${hexLength} / 2")
file(WRITE ${OUTPUT}
  "// Made from ${INPUT} at build time.\n"
  "#include <cstddef>\n"
  "extern const char ${SYMBOL}[] = {${chars}'\\0'};\n"
  "extern const std::size_t ${SYMBOL}Size = ${size};\n")
