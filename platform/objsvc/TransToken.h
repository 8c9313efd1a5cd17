// Named, nestable transactions on the current store. The first token opened
// is the top level and owns a real database transaction; a token opened
// inside it is a savepoint that commits into, or aborts back to, its start.
//
// Use RunTransaction (Transaction.h) rather than a token of your own: it is
// the bracket with the retry and failure handling every operation needs.
#pragma once

#include <string>

class CTransToken {
public:
    CTransToken() = default;
    ~CTransToken();  // aborts a transaction still open
    CTransToken(const CTransToken&) = delete;
    CTransToken& operator=(const CTransToken&) = delete;

    // Start a reading or writing transaction named `name`. 0: started; any
    // other answer: it could not be started. A busy database throws
    // CDeadlockException.
    int Read(const std::string& name, bool wait, bool exclusive);
    int Write(const std::string& name, bool wait, bool exclusive);
    // Commit throws like any database operation; a token that is not open
    // (never started, or aborted) commits nothing.
    void Commit();
    void Abort();

    // True for the outermost transaction (also before it starts and after it ends).
    bool IsTopLevel() const;
    bool IsOpen() const { return m_open; }
    const std::string& Name() const { return m_name; }

    // Reports a failed transaction through the error manager with `level`:
    // the text is `prefix` and `message`, or `prefix` and the failure's own
    // description when `message` is empty; the prefix is left out unless
    // debugging is enabled. Answers the error sink's answer;
    // 4 means start the transaction again.
    int HandleException(const std::string& prefix, const std::string& message, int level);
    // The failure's own description, for HandleException.
    void SetFailureText(const std::string& text) { m_failureText = text; }

private:
    int Begin(const std::string& name, bool write);

    std::string m_name;
    std::string m_failureText;
    int m_level = -1;  // the store level this token opened; -1 before it starts
    bool m_open = false;
};

class CTransMgr {
public:
    // True while a transaction is being aborted or its failure is reported.
    static bool IsAborting();
};
