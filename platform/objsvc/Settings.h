// Settings of the object services. Each has a name; its value comes from a
// value set by the program (SetSetting), else from the environment variable
// QUILL_<NAME>, else from the default given to the reader.
//
//   DEBUG           "1": error texts carry the "File (line): " prefix
//   USER            the login under which rights are checked (default: login name)
//   BUSY_TIMEOUT_MS how long one statement waits for another writer (default 200)
//   RETRY_BACKOFF_MS the first wait before a busy transaction starts again;
//                   it doubles with each retry (default 2, 0: no wait)
//   LOCK_TIMEOUT_MS  how long a server statement waits for another session's
//                   lock before the transaction starts again (default 10000)
//   CONNECT_TIMEOUT_S   how long connecting to a database server may take (default 10)
//   STATEMENT_TIMEOUT_S how long one statement on a server may run (default 30); a
//                   server that has not answered a few seconds after that is taken as lost
//   VERSIONING      "0": the version system is disabled
#pragma once

#include <string>

namespace objsvc {

void SetSetting(const std::string& name, const std::string& value);
void ClearSetting(const std::string& name);
std::string GetSetting(const std::string& name, const std::string& fallback);
int GetIntSetting(const std::string& name, int fallback);

// The login under which the current user acts: the USER setting, else the
// operating system's login name.
std::string CurrentUser();

}  // namespace objsvc

// True when the debugging setting is on.
bool DebugEnabled();
