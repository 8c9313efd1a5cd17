/*
 * Runs statements written with numbered dollar placeholders on an SQLite connection. The text is
 * respelled once per literal, the parameters are bound in order from 1, and the rows are copied
 * out whole, so the result outlives the statement, which is reset as the call returns. Savepoints
 * still waiting are sent before the statement.
 */
#include "platform/objsvc/sqlite/SqliteSession.h"

#include <cctype>
#include <string_view>
#include <vector>

namespace objsvc::sqlite {

namespace {

// The list bound to `= ANY($n)` travels as a JSON array, whose elements the
// statement reads as a table.
constexpr std::string_view kAnyOpen = "= ANY(";
constexpr std::string_view kEachOpen = "IN (SELECT value FROM json_each(";

std::string JsonArray(const std::vector<std::int64_t>& values)
{
    // An empty list gives [], which json_each turns into no rows, so the condition matches
    // nothing.
    std::string text = "[";
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i > 0)
            text += ',';
        text += std::to_string(values[i]);
    }
    return text + "]";
}

// `text` with each `= ANY($n)` spelled as a look into the JSON array $n.
std::string WithoutArrays(std::string text)
{
    // For example, oid = ANY($1) becomes oid IN (SELECT value FROM json_each($1)), and the search
    // goes on behind the new text.
    for (std::size_t at = text.find(kAnyOpen); at != std::string::npos; at = text.find(kAnyOpen, at)) {
        const std::size_t close = text.find(')', at);
        if (close == std::string::npos)
            break;
        const std::string placeholder = text.substr(at + kAnyOpen.size(), close - at - kAnyOpen.size());
        const std::string spelled = std::string(kEachOpen).append(placeholder).append("))");
        text.replace(at, close + 1 - at, spelled);
        at += spelled.size();
    }
    return text;
}

}  // namespace

const char* SqliteSession::Spelled(const char* sql)
{
    // The key is the address of the text, so `sql` must stay in place as a literal does. Entries
    // do not move when the map grows, so the returned pointer can itself serve as the key of the
    // connection's statement cache.
    auto it = m_spelled.find(sql);
    if (it == m_spelled.end()) {
        std::string text = WithoutArrays(sql);
        for (std::size_t i = 0; i + 1 < text.size(); ++i)
            if (text[i] == '$' && std::isdigit(static_cast<unsigned char>(text[i + 1])))
                text[i] = '?';
        it = m_spelled.emplace(sql, std::move(text)).first;
    }
    return it->second.c_str();
}

SqlRows SqliteSession::Run(const char* sql, const SqlParams& params)
{
    for (const std::string& name : m_savepoints.TakeWaiting())
        m_db->Run("SAVEPOINT " + name);
    Query q = m_db->Prepare(Spelled(sql));
    int index = 1;
    for (const SqlParams::Value& value : params.Values()) {
        switch (value.kind) {
        case SqlParams::Kind::Int:
            q->Bind(index, value.number);
            break;
        case SqlParams::Kind::Text:
            q->Bind(index, value.bytes);
            break;
        case SqlParams::Kind::Blob:
            q->BindBlob(index, value.bytes);
            break;
        case SqlParams::Kind::IntArray:
            q->Bind(index, JsonArray(value.numbers));
            break;
        }
        ++index;
    }
    const int columns = q->Columns();
    std::vector<SqlRows::Cell> cells;
    while (q->Step()) {
        for (int c = 0; c < columns; ++c) {
            SqlRows::Cell cell;
            cell.null = q->IsNull(c);
            cell.isInt = q->IsInt(c);
            if (cell.isInt)
                cell.number = q->Int(c);
            else if (!cell.null)
                cell.bytes = q->Text(c);
            cells.push_back(std::move(cell));
        }
    }
    // The change count is read after the last step and before the query ends.
    return SqlRows(columns, std::move(cells), q->Changes());
}

}  // namespace objsvc::sqlite
