// Identifiers of the objects of the demo configuration (host/cli/demo), and
// the host path under which a test opens one.
#pragma once

#include <string>

namespace testsupport::demo {

inline const std::string kRampTemplate = "1-000-0000-00000010";
inline const std::string kRampCode = "1-000-0000-00000011";     // template code
inline const std::string kRate = "1-000-0000-00000012";
inline const std::string kEnable = "1-000-0000-00000013";
inline const std::string kPidCode = "1-000-0000-00000021";
inline const std::string kRampLink = "1-000-0000-00000024";
inline const std::string kFicBlock = "1-000-0000-00000030";
inline const std::string kFicCode = "1-000-0000-00000031";      // ST code with a LONG link
inline const std::string kFicLink = "1-000-0000-00000032";
inline const std::string kSeqS1 = "1-000-0000-00000040";        // SEQ block: a SHORT and a LONG link
inline const std::string kS1Code = "1-000-0000-00000041";
inline const std::string kS1Ramp = "1-000-0000-00000042";
inline const std::string kS1Pid = "1-000-0000-00000043";
inline const std::string kNotes = "1-000-0000-00000050";        // text object
inline const std::string kPidDefinition = "1-000-0000-00000060";
inline const std::string kLockedCode = "1-000-0000-00000061";   // read-only ST code
inline const std::string kSeqS2 = "1-000-0000-00000070";

// The host path of a demo object, as the navigator gives it to the editor.
inline std::string HostPath(const std::string& oid) { return "Plant\\Area\\" + oid; }

}  // namespace testsupport::demo
