// The edit model: the text of one document as lines of single-byte text with
// CR LF ends (a lone CR or LF is a character of its line), its undo history, per-line item data flags, its language
// configuration and keyword colouring, and text search. Positions are
// zero-based lines and columns. Controllers and views are not part of the
// model; they follow it through SECEditObserver.
#pragma once

#include "platform/edit/LexStates.h"
#include "platform/edit/LineDiagnostics.h"
#include "platform/edit/SECEditLangConfig.h"
#include "platform/edit/SECEditLineCol.h"
#include "platform/edit/SECEditTypes.h"
#include "platform/edit/SplitVector.h"
#include "platform/edit/TextSearch.h"
#include "platform/edit/TextStore.h"
#include "platform/edit/UndoHistory.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <string_view>
#include <vector>

class SECEdit {
public:
    SECEdit();
    virtual ~SECEdit();
    SECEdit(const SECEdit&) = delete;
    SECEdit& operator=(const SECEdit&) = delete;

    // Makes the model ready to be shown by a view: the text stays (it may be
    // loaded before or after), the next keystroke starts a new undo step and
    // the observers draw everything anew.
    virtual BOOL Init();

    // Whole text, byte for byte: a lone CR or LF stays as it is. A length of
    // -1 takes `text` up to its first NUL; an explicit length keeps every
    // byte, NULs included. Replacing the text forgets the
    // history and leaves the text unmodified.
    void GetEditText(std::string& text) const;
    // The whole text in place, valid until the next change (moves the
    // text's gap to its end, which an edit elsewhere moves back).
    std::string_view ViewEditText() { return m_text.Whole(); }
    BOOL SetEditText(const char* text, long length = -1);
    BOOL SetEditText(std::string_view text);
    // The same, letting go of `text` once it is copied (a long text is not
    // held twice while the lines are indexed).
    BOOL SetEditText(std::string&& text);
    // The same with the text that `read` writes where its room answers for
    // the size (TextStore::Read): a long text is written once, in its place.
    BOOL ReadEditText(const std::function<void(const secedit::TextStore::Room& room)>& read);

    // Lines. Out-of-range lines have length -1 and no text.
    int GetLineCount() const;
    int GetLineLength(int line) const;
    // Text from (line1, col1) to (line2, col2); line2 -1 means line1, col2 -1
    // the end of line2. Ends are clamped to the text; FALSE when line1 is
    // out of range.
    BOOL GetTextBlock(std::string& text, int line1, int col1, int line2, int col2) const;
    // Whether the position exists (column up to and including the line end).
    BOOL IsLineColValid(int line, int col, int flags = 0) const;
    SECEditLineCol Clamp(SECEditLineCol position) const;
    SECEditLineCol EndOfText() const;

    // Changes; all are undoable. Positions are clamped. Text goes in byte
    // for byte (callers normalise what the user or another program hands
    // in); where it meets a lone CR or LF it may make a CR LF line end, and a
    // removal may join the CR and LF around it into one. An end that falls
    // inside a line end is given as the end of its line. `typed` marks a
    // keystroke, which merges with the keystrokes before it into one step.
    BOOL InsertText(SECEditLineCol at, std::string_view text, SECEditLineCol* end = nullptr,
                    bool typed = false);
    BOOL DeleteText(SECEditLineCol from, SECEditLineCol to, bool typed = false);
    BOOL ReplaceText(SECEditLineCol from, SECEditLineCol to, std::string_view text,
                     SECEditLineCol* end = nullptr);

    // Undo and redo; the caret goes to `caret` (where the step happened).
    // When the step began by removing text that was not typed (a selection
    // deleted or replaced), `restored` gets where that text is back.
    BOOL Undo(SECEditLineCol* caret = nullptr, SECEditLineColPair* restored = nullptr);
    BOOL Redo(SECEditLineCol* caret = nullptr);
    BOOL CanUndo() const;
    BOOL CanRedo() const;
    void FreeUndoBuffers();
    // Brackets several changes into one undo step (nests).
    void BeginUndoGroup();
    void EndUndoGroup();
    // Ends the current typed word: the next keystroke starts a new step.
    void SealUndo();
    // Brackets the changes of one keystroke at `at` that makes several;
    // keystrokes that follow each other join one step.
    void BeginTypedUndoGroup(SECEditLineCol at);
    void EndTypedUndoGroup();

    // State.
    void SetReadOnly(BOOL readOnly);
    BOOL GetReadOnly() const { return m_readOnly; }
    BOOL IsModified() const { return m_modified; }
    // FALSE marks the current state as the saved one.
    void SetModified(BOOL modified = TRUE);
    // Recomputes the modified state after a change, undo or redo.
    virtual void UpdateModifiedFlag();
    void SetSyntaxColoring(BOOL on);
    BOOL GetSyntaxColoring() const { return m_syntaxColoring; }
    void SetOverStrike(BOOL on) { m_overStrike = on; }
    BOOL GetOverStrike() const { return m_overStrike; }
    // Called when the owning document drops its contents: the text empties.
    virtual void OnDeleteContents();

    // Item data flags per line (bookmarks and the like); they follow their
    // line when lines are added or removed above it.
    DWORD GetItemData(int line) const;
    void SetItemDataFlag(int line, DWORD mask);
    void ClearItemDataFlag(int line, DWORD mask);
    void DeleteAllItemDataFlag(DWORD mask);
    // Next line after `line` (wrapping) whose flags meet `mask`, or -1.
    int FindItemDataFlag(int line, DWORD mask, BOOL forward = TRUE) const;

    // Language configuration.
    SECEditLangConfig* GetLangPtr() { return &m_lang; }
    const SECEditLangConfig* GetLangPtr() const { return &m_lang; }
    BOOL SetLanguage(const char* name);
    const char* GetLangId() const { return m_lang.GetName().c_str(); }
    // Runs the "Font and Color Settings" dialog on this model's configuration;
    // answers whether it was closed with OK (and the changes taken).
    virtual BOOL Configure();

    // The lexical state at the start of `line` (0 up to the line count) by
    // the rules of the language: the colouring and the bracket and keyword
    // matching read the text from it.
    lexis::State LexStateAt(int line) const { return m_lex.At(m_text, line); }
    const lexis::Rules& LexRules() const { return m_lang.GetRules(); }

    // Colouring. GetLineColorRuns fills the runs of one line; for every word
    // it may colour it asks ColorKeyword, which answers how many characters
    // it coloured (0: none; the word stays in the plain run).
    void GetLineColorRuns(int line, SECEditColorRuns& runs);
    virtual int ColorKeyword(int line, const char* lineText, const char* token, int tokenLength,
                             int charsLeft, int& colorPos, SECEditColorRuns& runs);
    // Closes the plain run up to `colorPos` (the column where the next
    // coloured run begins).
    void FillWhiteLength(SECEditColorRuns& runs, int colorPos);

    // Searches from (startLine, startCol): forward for the first match that
    // starts there or later, backward for the last one that starts before
    // it, wrapping around the text when options.bWrap is set.
    virtual BOOL FindText(int startLine, int startCol, int& foundLine, int& foundCol,
                          const char* text, SECEditFindOptions& options);

    // The text that replaces the match of `text` at `at`: for a regular
    // expression the replacement with "$1", "${name}" and "$$" filled in,
    // else the replacement itself. FALSE (options.strError says why) when
    // the replacement is not valid.
    BOOL ExpandReplacement(SECEditLineCol at, const char* text, SECEditFindOptions& options,
                           const std::string& replacement, std::string& out);

    // Whether a search-and-replace may put `text` into the model; a model
    // that refuses tells the user why itself.
    virtual BOOL AcceptsReplacement(const std::string& text);

    // The text a compiler reads may differ from the text shown (a model may
    // show blocks in place of the code they stand for). Gives the shown line
    // of a line of the compiled text and, in `within`, the name of what
    // stands there in its place ("" for the code itself); false when the
    // line cannot be placed. Without such blocks a line is itself.
    virtual bool MapCompiledLine(int compiledLine, int& shownLine, std::string& within) const;
    // The text a checker reads for the text as it stands now, with the shown
    // line of each of its lines; without such blocks, the text itself.
    virtual secedit::CheckedText GetCheckedText();
    // What the model tells of protected text at a place (zero-based): of a
    // block it shows in place of code, of a marker; "" for plain text.
    virtual std::string DescribeProtectedAt(int line, int column) const;

    // Counts the changes of the text: whoever copied the text knows from it
    // whether the text is still the one copied.
    std::uint64_t GetTextRevision() const { return m_textRevision; }

    // Observers are told of every change with the lines it touched.
    void AddObserver(SECEditObserver* observer);
    void RemoveObserver(SECEditObserver* observer);

    // Bytes the model holds for its text and line starts.
    std::size_t MemoryBytes() const { return m_text.MemoryBytes(); }

    // What breaks the invariants of the text, its line starts, the undo
    // history and the line flags, or "" when they hold. Linear in the text:
    // for tests, after each step of a run of edits.
    std::string CheckInvariants() const;

protected:
    void Notify(const SECEditUpdate& update);

private:
    // What a new text sets up beside it: its states, flags and history.
    BOOL TextLoaded();
    // Positions inside the text: a column may lie one past the end of its
    // line, between the CR and the LF that end it (where an undo may put it).
    secedit::TextStore::Pos Offset(SECEditLineCol at) const;
    SECEditLineCol LineColOf(secedit::TextStore::Pos offset) const;
    // The last line an edit that begins or ends at `at` changes: the next
    // line too when `at` lies inside a line end.
    int LastTouchedLine(SECEditLineCol at) const;
    // Keeps one item data entry a line after `added` lines came (or went)
    // after `line`.
    void AdjustItemData(int line, int added);
    // Change the text and tell the observers; an insertion answers where its
    // text ends.
    SECEditLineCol ApplyInsert(SECEditLineCol at, std::string_view text);
    void ApplyErase(SECEditLineCol from, SECEditLineCol to, std::string* removed);
    // Apply a change and add it to the history.
    SECEditLineCol RecordInsert(SECEditLineCol at, std::string_view text, bool typed);
    void RecordErase(SECEditLineCol from, SECEditLineCol to, bool typed);
    void ApplyAction(const secedit::UndoAction& action, bool forward, SECEditLineCol* caret);
    void ResolveStandardColors();
    void ColorLine(int line, const std::string& text, SECEditColorRuns& runs);
    // After a change of lines `first` to `lastOld` that added `added` lines
    // and had the state `before` (when known) at the start of the line after
    // it: the last line whose colouring may have changed.
    int LastRecolouredLine(int first, int lastOld, int added, const lexis::State* before);

    // Mutable: reading the whole text may move the buffer's gap.
    mutable secedit::TextStore m_text;
    secedit::UndoHistory m_undo;
    // Flags per line, allocated when the first flag is set; when allocated
    // its length equals the line count.
    secedit::SplitVector<DWORD> m_itemData;
    bool m_hasItemData = false;
    SECEditLangConfig m_lang;
    int m_commentColor = -1;
    int m_stringColor = -1;
    int m_numberColor = -1;
    // Mutable: asking for a state may lex lines and keep what it learnt.
    mutable secedit::LexStates m_lex;
    bool PrepareSearch(const char* text, SECEditFindOptions& options);

    secedit::TextSearch m_search;
    bool m_searchReady = false;  // m_search holds a prepared query
    std::vector<SECEditObserver*> m_observers;
    std::uint64_t m_textRevision = 0;
    std::size_t m_savedPosition = 0;  // history position of the saved state
    BOOL m_modified = FALSE;
    BOOL m_forcedModified = FALSE;    // SetModified(TRUE) without a change
    BOOL m_readOnly = FALSE;
    BOOL m_syntaxColoring = TRUE;
    BOOL m_overStrike = FALSE;
};
