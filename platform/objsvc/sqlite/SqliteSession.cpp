#include "platform/objsvc/sqlite/SqliteSession.h"

#include <cctype>
#include <vector>

namespace objsvc::sqlite {

const char* SqliteSession::Spelled(const char* sql)
{
    auto it = m_spelled.find(sql);
    if (it == m_spelled.end()) {
        std::string text = sql;
        for (std::size_t i = 0; i + 1 < text.size(); ++i)
            if (text[i] == '$' && std::isdigit(static_cast<unsigned char>(text[i + 1])))
                text[i] = '?';
        it = m_spelled.emplace(sql, std::move(text)).first;
    }
    return it->second.c_str();
}

SqlRows SqliteSession::Run(const char* sql, const SqlParams& params)
{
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
    return SqlRows(columns, std::move(cells), q->Changes());
}

}  // namespace objsvc::sqlite
