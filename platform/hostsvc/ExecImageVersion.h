// CExecImageVersion: the version of an executable image (a program or a shared
// library) as the file itself records it. A library carries its version as a
// version record, a run of bytes placed in the file when it is built
// (QUILL_VERSION_RECORD); the reader finds the record in the file's bytes, so
// it needs neither to load the file nor to trust the file's name.
#pragma once

#include <string>
#include <vector>

// The bytes of a version record for the file version text `version` (a string
// literal): a key, the field name, the text and a closing zero.
#define QUILL_VERSION_RECORD(version) "VS_VERSION_INFO\0FileVersion\0" version

class CExecImageVersion {
public:
    explicit CExecImageVersion(const char* lpszFileName);

    // The file version text of the record ("1.0.0 (x86_64)"); empty when the
    // file cannot be read or holds no record.
    std::string GetFileVersion() const;

    // Splits a version text into its parts at white space: the version number
    // first, then its annotations. No parts for an empty text.
    static std::vector<std::string> ParseVersionString(const std::string& version);

private:
    std::string m_fileName;
};
