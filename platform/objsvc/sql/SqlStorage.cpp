/*
 * Keeps objects, their connections, parameters and answers, users, locks and a change log in SQL
 * tables, turning each call into statements run through Sql(). Within a transaction, the rows,
 * codes, answers and connections already read stay in maps keyed by identifier, and the read-ahead
 * methods fill these for many objects at once so that later single reads need no statement.
 * Outside a transaction the maps are not consulted. Methods that change an object, its answers or
 * a connection drop the kept values concerned before they write. Begin, Commit and both kinds of
 * rollback empty the maps.
 */
#include "platform/objsvc/sql/SqlStorage.h"

#include <array>
#include <cstring>
#include <unordered_set>

#include "platform/objsvc/Exceptions.h"
#include "platform/objsvc/Oid.h"
#include "platform/objsvc/StoreFormat.h"

namespace objsvc {
namespace {

// The statement that writes one column: the field names come from these
// fixed tables, never from outside input. Reads go through the object's row.
template <class Field>
struct Column {
    // Lookups go by position in the table; `field` is there for CoversEveryField to check that
    // position.
    Field field;
    const char* set;
};

// Whether `table` has one entry per field, in the fields' order, up to `last`.
template <class Field, std::size_t N>
constexpr bool CoversEveryField(const std::array<Column<Field>, N>& table, Field last)
{
    // With four text fields the last has the value 3, and 4 == 3 + 1 holds. A fifth field made the
    // last one without a table entry gives 4 against 5, and the static_assert stops the build.
    for (std::size_t i = 0; i < N; ++i)
        if (static_cast<std::size_t>(table[i].field) != i)
            return false;
    return N == static_cast<std::size_t>(last) + 1;
}

// The first two statements take the value as $2. The last two only raise a flag and take no value,
// because the contents go to a table of their own; SetText binds its values accordingly.
constexpr std::array<Column<TextField>, 4> kTextColumns{{
    {TextField::TypeName, "UPDATE objects SET type_name = $2 WHERE oid = $1"},
    {TextField::Name, "UPDATE objects SET name = $2 WHERE oid = $1"},
    {TextField::Code, "UPDATE objects SET has_code = 1 WHERE oid = $1"},
    {TextField::ColorFile, "UPDATE objects SET has_color = 1 WHERE oid = $1"},
}};
// SetText indexes the table by the field's value, so an entry out of place would write another
// column.
static_assert(CoversEveryField(kTextColumns, kLastTextField));

constexpr std::array<Column<IntField>, 9> kIntColumns{{
    {IntField::Flags, "UPDATE objects SET flags = $2 WHERE oid = $1"},
    {IntField::ReadOnly, "UPDATE objects SET read_only = $2 WHERE oid = $1"},
    {IntField::Parent, "UPDATE objects SET parent = $2 WHERE oid = $1"},
    {IntField::HasCode, "UPDATE objects SET has_code = $2 WHERE oid = $1"},
    {IntField::HasColorFile, "UPDATE objects SET has_color = $2 WHERE oid = $1"},
    {IntField::TemplateVersion, "UPDATE objects SET template_version = $2 WHERE oid = $1"},
    {IntField::TemplateValid, "UPDATE objects SET template_valid = $2 WHERE oid = $1"},
    {IntField::RefTemplate, "UPDATE objects SET ref_template = $2 WHERE oid = $1"},
    {IntField::RefVersion, "UPDATE objects SET ref_version = $2 WHERE oid = $1"},
}};
// This covers writing only. Reading depends on the integer columns of OBJECT_ROW_COLUMNS standing
// in the same order, which has to be kept by hand.
static_assert(CoversEveryField(kIntColumns, kLastIntField));

// The small columns of an object: its identifier, class, type name and
// name, then the integer columns in the order of IntField (the order of
// kIntColumns). Names of the objects table only, so that a statement may
// join it to the connections.
#define OBJECT_ROW_COLUMNS                                                                                    \
    "objects.oid, class, type_name, name, flags, read_only, parent, has_code, has_color, template_version, " \
    "template_valid, ref_template, ref_version"
// Four leading columns and nine integers. Queries that append columns find them from this index
// on: the code at 13 in kCodesQuery, the 0 or 1 at 13 and the code at 14 in kReferenceRowsQuery.
constexpr int kRowColumnCount = 13;
// Identifier, class, type name and name take 0 to 3, so flags is column 4 and ref_version column
// 12.
constexpr int kFirstIntColumn = 4;

constexpr const char* kRowQuery = "SELECT " OBJECT_ROW_COLUMNS " FROM objects WHERE oid = $1";
// Rows come in no set order and an identifier without an object gives none, so callers go by the
// identifier in the first column, not by position.
constexpr const char* kRowsQuery = "SELECT " OBJECT_ROW_COLUMNS " FROM objects WHERE oid = ANY($1)";
// The rows of the objects named, each followed by its code.
constexpr const char* kCodesQuery =
    "SELECT " OBJECT_ROW_COLUMNS ", COALESCE(object_code.code, '') FROM objects "
    "LEFT JOIN object_code ON object_code.oid = objects.oid WHERE objects.oid = ANY($1)";

// The rows of the references named and of their templates, each template's
// row followed by a 1 and its code.
constexpr const char* kReferenceRowsQuery =
    "SELECT " OBJECT_ROW_COLUMNS ", 0, NULL FROM objects WHERE oid = ANY($1) "
    "UNION ALL SELECT " OBJECT_ROW_COLUMNS ", 1, COALESCE(object_code.code, '') FROM objects "
    "LEFT JOIN object_code ON object_code.oid = objects.oid "
    "WHERE objects.oid IN (SELECT ref_template FROM objects WHERE oid = ANY($1))";

constexpr const char* kAnswersQuery =
    "SELECT ref, question, answer, path FROM answers WHERE ref = ANY($1) ORDER BY ref, seq";

// Every connection at the objects named, once, in creation order, each with
// the row and the code of the object at its far end (nulls when there is
// none): a template's questions, and the code object that may hold its code.
constexpr const char* kConnectionsQuery =
    "SELECT connections.oid, source, source_point, sink, sink_point, source_param, sink_param, " OBJECT_ROW_COLUMNS
    ", COALESCE(object_code.code, '') FROM connections LEFT JOIN objects ON objects.oid = sink "
    "LEFT JOIN object_code ON object_code.oid = objects.oid WHERE source = ANY($1) "
    "UNION ALL SELECT connections.oid, source, source_point, sink, sink_point, source_param, sink_param, "
    OBJECT_ROW_COLUMNS ", COALESCE(object_code.code, '') FROM connections LEFT JOIN objects ON objects.oid = source "
    "LEFT JOIN object_code ON object_code.oid = objects.oid WHERE sink = ANY($1) AND NOT source = ANY($1) ORDER BY 1";
// The far object's columns start at index 7, and its code, where selected, is at 7 + 13 = 20.
constexpr int kConnectionColumnCount = 7;
// The same without the code.
constexpr const char* kConnectionsOnlyQuery =
    "SELECT connections.oid, source, source_point, sink, sink_point, source_param, sink_param, " OBJECT_ROW_COLUMNS
    " FROM connections LEFT JOIN objects ON objects.oid = sink WHERE source = ANY($1) "
    "UNION ALL SELECT connections.oid, source, source_point, sink, sink_point, source_param, sink_param, "
    OBJECT_ROW_COLUMNS " FROM connections LEFT JOIN objects ON objects.oid = source "
    "WHERE sink = ANY($1) AND NOT source = ANY($1) ORDER BY 1";

#undef OBJECT_ROW_COLUMNS

// The objects connected to any object of the class $1: for the templates,
// their code objects (and their questions).
constexpr const char* kConnectedToClassQuery =
    "SELECT c.source FROM objects t JOIN connections c ON c.sink = t.oid WHERE t.class = $1 "
    "UNION ALL SELECT c.sink FROM objects t JOIN connections c ON c.source = t.oid WHERE t.class = $1";

// The references of a template or answering a question ($1), each with
// every connection at it: the point at the reference's end and the object at
// the far end with what encloses it and its kept link lines (nulls for a
// reference without connections), in identifier order.
#define LINK_USES_AT(NEAR, FAR, JOIN, WHICH)                                                            \
    "SELECT r.oid, r.name, c." NEAR "_point, h.oid, h.name, h.parent, "                                 \
    "(SELECT p.class FROM objects p WHERE p.oid = h.parent), (SELECT p.name FROM objects p WHERE "      \
    "p.oid = h.parent), l.lines FROM objects r " JOIN " connections c ON c." NEAR " = r.oid AND c." FAR \
    " <> r.oid LEFT JOIN objects h ON h.oid = c." FAR " LEFT JOIN object_link_lines l ON l.oid = h.oid "  \
    "WHERE " WHICH
// The left join in the first half gives a reference at least one row, with nulls when nothing is
// connected to it as sink; the plain join in the second half adds only real connections. A
// reference that is only a source thus has a null row too, which LinkUses passes over. Sorting by
// the first column keeps a reference's rows together, as LinkUses needs.
#define LINK_USES(WHICH) \
    LINK_USES_AT("sink", "source", "LEFT JOIN", WHICH) " UNION ALL " LINK_USES_AT("source", "sink", "JOIN", WHICH) " ORDER BY 1"
constexpr const char* kUsesOfTemplate = LINK_USES("r.ref_template = $1");
constexpr const char* kUsesAnswering = LINK_USES("r.oid IN (SELECT ref FROM answers WHERE question = $1)");
#undef LINK_USES
#undef LINK_USES_AT


std::vector<std::int64_t> AsInts(const std::vector<OidValue>& oids)
{
    // The braces pick the vector's iterator-range constructor, which converts each identifier to
    // the signed type that IntArray binds.
    return {oids.begin(), oids.end()};
}

// Point names compare without regard to ASCII case, as both engines do.
bool SamePoint(const std::string& a, const std::string& b)
{
    // Only A to Z are folded, whatever the locale: "Code" equals "CODE", while bytes outside ASCII
    // must match exactly.
    const auto fold = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    // Equal lengths let the loop below index both strings by the size of the first.
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (fold(a[i]) != fold(b[i]))
            return false;
    return true;
}

// The large values, each in a table of its own beside the object's row,
// written after their object's flag and read only when asked for.
struct LargeColumn {
    const char* get;
    const char* set;
    const char* remove;
};
// `get` starts from the objects table so that two cases stay apart: no row at all means no such
// object, and one row with empty text means an object without the value. `set` inserts or
// overwrites, so writing twice leaves one row.
constexpr LargeColumn kCode{
    "SELECT COALESCE(c.code, '') FROM objects o LEFT JOIN object_code c ON c.oid = o.oid WHERE o.oid = $1",
    "INSERT INTO object_code(oid, code) VALUES($1, $2) ON CONFLICT(oid) DO UPDATE SET code = excluded.code",
    "DELETE FROM object_code WHERE oid = $1"};
constexpr LargeColumn kColorFile{
    "SELECT COALESCE(c.bytes, '') FROM objects o LEFT JOIN object_color_files c ON c.oid = o.oid WHERE o.oid = $1",
    "INSERT INTO object_color_files(oid, bytes) VALUES($1, $2) ON CONFLICT(oid) DO UPDATE SET bytes = excluded.bytes",
    "DELETE FROM object_color_files WHERE oid = $1"};

const LargeColumn& Large(TextField field)
{
    // Any field but Code gets the colour file's statements, so GetText and SetText deal with the
    // type name and the name before they call this.
    return field == TextField::Code ? kCode : kColorFile;
}

// Takes the rows by value so that a large text can be moved out of them. No row gives nullopt,
// which callers read as "not there", unlike empty text.
std::optional<std::string> FirstText(SqlRows rows)
{
    return rows.Empty() ? std::nullopt : std::optional(rows.TakeText(0, 0));
}

// An update that touched no row names an object that does not exist.
void RequireChange(const SqlRows& rows, OidValue oid)
{
    if (rows.Changed() == 0)
        throw CObjectStoreException("no object " + COidStruct(oid).Stringify());
}

}  // namespace

SqlStorage::SqlStorage(std::unique_ptr<SqlSession> session) : m_session(std::move(session)) {}

// The flag is raised only once EngineBegin has returned, so a failed begin leaves the maps out of
// use.
void SqlStorage::Begin(bool write)
{
    ForgetAllRead();
    EngineBegin(write);
    m_inTransaction = true;
}

// When EngineCommit throws, the flag and the maps stay as they are until Rollback clears them.
void SqlStorage::Commit()
{
    EngineCommit();
    m_inTransaction = false;
    ForgetAllRead();
}

// Clears its own state before the engine call, so that even a rollback that throws leaves nothing
// read in the abandoned transaction. The rights go too, as they may have been read after a SetUser
// that is now undone.
void SqlStorage::Rollback()
{
    m_inTransaction = false;
    ForgetAllRead();
    ForgetRights();
    EngineRollback();
}

// The transaction goes on, so the flag stays up. The maps do not record which values were read
// after the savepoint, so all of them go.
void SqlStorage::RollbackToSavepoint(const std::string& name)
{
    ForgetAllRead();
    ForgetRights();
    EngineRollbackTo(name);
}

// Returns a reference to the kept row or, outside a transaction, to m_uncached, which the next
// such call overwrites; use it before calling anything that reads or drops rows. An object that
// does not exist is kept as nullopt, so asking again runs no statement.
const std::optional<SqlStorage::ObjectRow>& SqlStorage::Row(OidValue oid)
{
    if (m_inTransaction)
        if (auto it = m_rows.find(oid); it != m_rows.end())
            return it->second;
    const SqlRows rows = Sql().Run(kRowQuery, SqlParams().Int(AsInt(oid)));
    std::optional<ObjectRow> row;
    if (!rows.Empty())
        row = ReadRow(rows, 0, 0);
    if (!m_inTransaction) {
        m_uncached = std::move(row);
        return m_uncached;
    }
    return m_rows.emplace(oid, std::move(row)).first->second;
}

// `first` is the column where the object's part of the row begins: 0 when the row starts with it,
// 7 behind a connection's columns. In the latter case flags is read from 7 + 4 = 11. The
// identifier at `first` itself is left to KeepRow.
SmallColumns SqlStorage::ReadRow(const SqlRows& rows, int row, int first)
{
    SmallColumns columns;
    columns.objectClass = rows.Text(row, first + 1);
    columns.typeName = rows.Text(row, first + 2);
    columns.name = rows.Text(row, first + 3);
    for (std::size_t i = 0; i < columns.ints.size(); ++i)
        columns.ints[i] = rows.Int(row, first + kFirstIntColumn + static_cast<int>(i));
    return columns;
}

// Assigns rather than only inserts, so that a row found replaces the nullopt a read-ahead put
// there first.
void SqlStorage::KeepRow(const SqlRows& rows, int row, int first)
{
    m_rows.insert_or_assign(static_cast<OidValue>(rows.Int(row, first)), ReadRow(rows, row, first));
}

// The connections are not dropped here: they hold no columns of the object, and the methods that
// change connections clear their map themselves.
void SqlStorage::Forget(OidValue oid)
{
    m_rows.erase(oid);
    m_answers.erase(oid);
    m_codes.erase(oid);
}

// The rights have a cache of their own, dropped by ForgetRights.
void SqlStorage::ForgetAllRead()
{
    m_rows.clear();
    m_answers.clear();
    m_codes.clear();
    m_connections.clear();
}

// Loads what following a set of references needs in at most three statements: their rows with
// their templates' rows and codes, their answers, and the connections of the templates with the
// code at the far ends. Outside a transaction nothing could be kept, so it does nothing.
void SqlStorage::ReadReferencesAhead(const std::vector<OidValue>& references)
{
    if (!m_inTransaction || references.empty())
        return;
    const SqlRows rows = Sql().Run(kReferenceRowsQuery, SqlParams().IntArray(AsInts(references)));
    for (OidValue oid : references)
        m_rows.emplace(oid, std::nullopt);  // none in the rows: no such object
    std::vector<OidValue> templates;
    for (int i = 0; i < rows.Count(); ++i) {
        KeepRow(rows, i, 0);
        // A 0 marks the row of a reference itself, which carries no code. An object that is both a
        // reference and a template comes once with each mark, and the second row kept equals the
        // first.
        if (rows.Int(i, kRowColumnCount) == 0)
            continue;
        const auto templ = static_cast<OidValue>(rows.Int(i, 0));
        m_codes.insert_or_assign(templ, rows.Text(i, kRowColumnCount + 1));
        // A template shared by several references is selected once by the IN test, so the list
        // holds no duplicates.
        templates.push_back(templ);
    }
    ReadAnswersAhead(references);
    KeepConnections(templates, true);
}

// A null pointer means the code was not read ahead, not that there is none: an object without code
// is kept with empty text. The pointer leads into the map, so use it before the map changes.
const std::string* SqlStorage::CodeReadAhead(OidValue oid) const
{
    if (!m_inTransaction)
        return nullptr;
    const auto it = m_codes.find(oid);
    return it == m_codes.end() ? nullptr : &it->second;
}

void SqlStorage::ReadRowsAhead(const std::vector<OidValue>& objects)
{
    if (!m_inTransaction || objects.empty())
        return;
    const SqlRows rows = Sql().Run(kRowsQuery, SqlParams().IntArray(AsInts(objects)));
    // emplace leaves a row already kept as it is and adds a nullopt only for an identifier not
    // seen yet.
    for (OidValue oid : objects)
        m_rows.emplace(oid, std::nullopt);  // none in the rows: no such object
    for (int i = 0; i < rows.Count(); ++i)
        KeepRow(rows, i, 0);
}

// Like ReadRowsAhead, with the code as well. An identifier without an object gets a nullopt row
// but no code entry, so GetText still asks the database for its code.
void SqlStorage::ReadCodesAhead(const std::vector<OidValue>& objects)
{
    if (!m_inTransaction || objects.empty())
        return;
    const SqlRows rows = Sql().Run(kCodesQuery, SqlParams().IntArray(AsInts(objects)));
    for (OidValue oid : objects)
        m_rows.emplace(oid, std::nullopt);  // none in the rows: no such object
    for (int i = 0; i < rows.Count(); ++i) {
        KeepRow(rows, i, 0);
        m_codes.insert_or_assign(static_cast<OidValue>(rows.Int(i, 0)), rows.Text(i, kRowColumnCount));
    }
}

// Makes no transaction check of its own; ReadReferencesAhead has made it before calling.
void SqlStorage::ReadAnswersAhead(const std::vector<OidValue>& references)
{
    const SqlRows rows = Sql().Run(kAnswersQuery, SqlParams().IntArray(AsInts(references)));
    // Starts each list empty, so that a reference without answers is known to have none and
    // reading the same one again does not append its answers twice.
    for (OidValue oid : references)
        m_answers.insert_or_assign(oid, std::vector<snapshot::Answer>());
    for (int i = 0; i < rows.Count(); ++i)
        m_answers[static_cast<OidValue>(rows.Int(i, 0))].push_back({rows.Text(i, 1), rows.Text(i, 2), rows.Text(i, 3)});
}

// Brings the small columns of the far objects but not their codes, which ReadReferencesAhead asks
// for through the same helper.
void SqlStorage::ReadConnectionsAhead(const std::vector<OidValue>& objects)
{
    if (m_inTransaction)
        KeepConnections(objects, false);
}

// Needs a running transaction, which both callers check. A connection between two of the named
// objects comes from the query once, as its second half leaves out those whose source is named,
// and is then filed under both ends.
void SqlStorage::KeepConnections(const std::vector<OidValue>& objects, bool withCode)
{
    if (objects.empty())
        return;
    const SqlRows rows =
        Sql().Run(withCode ? kConnectionsQuery : kConnectionsOnlyQuery, SqlParams().IntArray(AsInts(objects)));
    // Only the named objects get a list. A far object that was not named must have none, since it
    // would hold just some of its connections and ConnectionsAt would take it for complete.
    for (OidValue oid : objects)
        m_connections.insert_or_assign(oid, std::vector<ConnectionRow>());
    for (int i = 0; i < rows.Count(); ++i) {
        const ConnectionRow connection = ReadConnection(rows, i);
        // The test of the last identifier handles a connection from an object to itself:
        // connection 12 from 5 to 5 is added for the source, and for the sink the list already
        // ends in 12.
        for (OidValue end : {connection.source, connection.sink})
            if (auto it = m_connections.find(end); it != m_connections.end() &&
                                                   (it->second.empty() || it->second.back().oid != connection.oid))
                it->second.push_back(connection);
        // The far object's identifier is null when no such object exists, so there is no row or
        // code to keep.
        if (rows.IsNull(i, kConnectionColumnCount))
            continue;
        KeepRow(rows, i, kConnectionColumnCount);
        if (withCode)
            m_codes.insert_or_assign(static_cast<OidValue>(rows.Int(i, kConnectionColumnCount)),
                                 rows.Text(i, kConnectionColumnCount + kRowColumnCount));
    }
}

// Filters the kept list when there is one, otherwise asks the database without keeping the answer,
// since that covers one point only. A connection whose two ends both match is listed once.
std::vector<ConnectionRow> SqlStorage::ConnectionsAt(OidValue oid, const std::string& point)
{
    const auto kept = m_inTransaction ? m_connections.find(oid) : m_connections.end();
    if (kept == m_connections.end())
        return ReadConnectionsAt(oid, point);
    std::vector<ConnectionRow> list;
    for (const ConnectionRow& c : kept->second)
        if ((c.source == oid && SamePoint(c.sourcePoint, point)) || (c.sink == oid && SamePoint(c.sinkPoint, point)))
            list.push_back(c);
    return list;
}

OidValue SqlStorage::AddConnection(const ConnectionRow& row)
{
    // The new connection belongs in the lists of both its ends; with the map emptied,
    // ConnectionsAt goes back to the database.
    m_connections.clear();
    return InsertConnection(row);
}

std::optional<std::string> SqlStorage::ObjectClass(OidValue oid)
{
    // Only a row that holds an object answers here. A kept nullopt says there is no object with
    // this identifier, but it may still be a connection's, which the statement below finds out.
    if (m_inTransaction)
        if (auto it = m_rows.find(oid); it != m_rows.end() && it->second)
            return it->second->objectClass;
    // A connection has an identifier of the same kind and no class column.
    const SqlRows rows = Sql().Run("SELECT class FROM objects WHERE oid = $1 "
                                   "UNION ALL SELECT NULL FROM connections WHERE oid = $1",
                                   SqlParams().Int(AsInt(oid)));
    // No row means that neither an object nor a connection has the identifier; a row with a null
    // class is a connection.
    if (rows.Empty())
        return std::nullopt;
    return rows.IsNull(0, 0) ? std::string("Connection") : rows.Text(0, 0);
}

// Returns nullopt when there is no such object and empty text when the object has no code or
// colour file. The names come from the kept row, the code from the read-ahead if it is there, and
// the colour file from the database each time.
std::optional<std::string> SqlStorage::GetText(OidValue oid, TextField field)
{
    if (field == TextField::TypeName || field == TextField::Name) {
        const std::optional<ObjectRow>& row = Row(oid);
        if (!row)
            return std::nullopt;
        return field == TextField::Name ? row->name : row->typeName;
    }
    // The large columns, read only when asked for.
    if (const std::string* code = field == TextField::Code ? CodeReadAhead(oid) : nullptr)
        return *code;
    return FirstText(Sql().Run(Large(field).get, SqlParams().Int(AsInt(oid))));
}

bool SqlStorage::ReadText(OidValue oid, TextField field, const TextRoom& room)
{
    return CopyToRoom(GetText(oid, field), room);
}

// `room` is called with the exact number of bytes and returns where to put them; no terminator is
// added. It is not called when there is no text.
bool SqlStorage::CopyToRoom(const std::optional<std::string>& text, const TextRoom& room)
{
    if (!text)
        return false;
    std::memcpy(room(text->size()), text->data(), text->size());
    return true;
}

void SqlStorage::SetText(OidValue oid, TextField field, const std::string& value)
{
    // Done before the statement, so that the next read fetches the new value and not the kept one.
    Forget(oid);
    if (field == TextField::TypeName || field == TextField::Name) {
        RequireChange(Sql().Run(kTextColumns[static_cast<std::size_t>(field)].set,
                                SqlParams().Int(AsInt(oid)).Text(value)),
                      oid);
        return;
    }
    // The flag goes first because only this statement can tell that the object does not exist:
    // RequireChange then throws before a value without an object is stored.
    RequireChange(Sql().Run(kTextColumns[static_cast<std::size_t>(field)].set, SqlParams().Int(AsInt(oid))), oid);
    Sql().Run(Large(field).set, SqlParams().Int(AsInt(oid)).Blob(value));
}

// Indexes the integers by the field's value, the order in which ReadRow filled them. nullopt means
// there is no such object, while a null column reads as 0.
std::optional<std::int64_t> SqlStorage::GetInt(OidValue oid, IntField field)
{
    const std::optional<ObjectRow>& row = Row(oid);
    return row ? std::optional(row->ints[static_cast<std::size_t>(field)]) : std::nullopt;
}

void SqlStorage::SetInt(OidValue oid, IntField field, std::int64_t value)
{
    Forget(oid);
    RequireChange(Sql().Run(kIntColumns[static_cast<std::size_t>(field)].set, SqlParams().Int(AsInt(oid)).Int(value)),
                  oid);
}

OidValue SqlStorage::CreateObject(const NewObject& object)
{
    const OidValue oid = NextOid();
    // An earlier read in this transaction may have kept this identifier as having no object.
    Forget(oid);
    // Columns not named here, such as read_only and ref_template, take the defaults of the table.
    Sql().Run("INSERT INTO objects(oid, class, type_name, name, flags, parent, has_code) "
              "VALUES($1, $2, $3, $4, $5, $6, $7)",
              SqlParams()
                  .Int(AsInt(oid))
                  .Text(object.objectClass)
                  .Text(object.typeName)
                  .Text(object.name)
                  .Int(object.flags)
                  .Int(AsInt(object.parent))
                  .Int(object.hasCode));
    return oid;
}

// Clears the object from each table listed. Deleting an identifier that has no rows passes
// silently, unlike SetText and SetInt, which throw. Objects that have this one as parent are not
// touched by these statements.
void SqlStorage::DeleteObject(OidValue oid)
{
    static constexpr const char* kDeletes[] = {
        "DELETE FROM objects WHERE oid = $1",
        kCode.remove,
        kColorFile.remove,
        "DELETE FROM parameters WHERE oid = $1",
        "DELETE FROM file_parameters WHERE oid = $1",
        "DELETE FROM answers WHERE ref = $1",
        "DELETE FROM connections WHERE source = $1 OR sink = $1",
        "DELETE FROM locks WHERE oid = $1",
        "DELETE FROM associations WHERE oid = $1 OR other = $1",
    };
    Forget(oid);
    // The deleted connections also stand in the lists of the objects at their other ends.
    m_connections.clear();
    for (const char* sql : kDeletes)
        Sql().Run(sql, SqlParams().Int(AsInt(oid)));
}

std::vector<OidValue> SqlStorage::Children(OidValue parent, const std::string& objectClass)
{
    return Oids(Sql().Run("SELECT oid FROM objects WHERE parent = $1 AND class = $2 ORDER BY oid",
                          SqlParams().Int(AsInt(parent)).Text(objectClass)));
}

std::vector<OidValue> SqlStorage::FindByName(const std::string& objectClass, const std::string& name)
{
    return Oids(Sql().Run("SELECT oid FROM objects WHERE class = $1 AND name = $2 ORDER BY oid",
                          SqlParams().Text(objectClass).Text(name)));
}

std::vector<ObjectSummary> SqlStorage::ListObjects()
{
    const SqlRows rows = Sql().Run("SELECT oid, class, type_name, name, parent FROM objects ORDER BY oid");
    std::vector<ObjectSummary> list;
    list.reserve(static_cast<std::size_t>(rows.Count()));
    for (int i = 0; i < rows.Count(); ++i)
        list.push_back({static_cast<OidValue>(rows.Int(i, 0)), rows.Text(i, 1), rows.Text(i, 2), rows.Text(i, 3),
                        static_cast<OidValue>(rows.Int(i, 4))});
    return list;
}

// nullopt means the parameter was not set, which differs from one set to empty text.
std::optional<std::string> SqlStorage::GetParameter(OidValue oid, const std::string& name)
{
    return FirstText(Sql().Run("SELECT value FROM parameters WHERE oid = $1 AND name = $2",
                               SqlParams().Int(AsInt(oid)).Text(name)));
}

// There is one row for each object and name, so setting a parameter again overwrites its value.
// Nothing is forgotten, as parameters are not among the kept values.
void SqlStorage::SetParameter(OidValue oid, const std::string& name, const std::string& value)
{
    Sql().Run("INSERT INTO parameters(oid, name, value) VALUES($1, $2, $3) "
              "ON CONFLICT(oid, name) DO UPDATE SET value = excluded.value",
              SqlParams().Int(AsInt(oid)).Text(name).Text(value));
}

std::optional<std::string> SqlStorage::GetFileParameter(OidValue oid, const std::string& name)
{
    return FirstText(Sql().Run("SELECT bytes FROM file_parameters WHERE oid = $1 AND name = $2",
                               SqlParams().Int(AsInt(oid)).Text(name)));
}

void SqlStorage::SetFileParameter(OidValue oid, const std::string& name, const std::string& bytes)
{
    Sql().Run("INSERT INTO file_parameters(oid, name, bytes) VALUES($1, $2, $3) "
              "ON CONFLICT(oid, name) DO UPDATE SET bytes = excluded.bytes",
              SqlParams().Int(AsInt(oid)).Text(name).Blob(bytes));
}

std::optional<ConnectionRow> SqlStorage::GetConnection(OidValue oid)
{
    const SqlRows rows = Sql().Run("SELECT oid, source, source_point, sink, sink_point, source_param, sink_param "
                                   "FROM connections WHERE oid = $1",
                                   SqlParams().Int(AsInt(oid)));
    return rows.Empty() ? std::nullopt : std::optional(ReadConnection(rows, 0));
}

void SqlStorage::DeleteConnection(OidValue oid)
{
    m_connections.clear();
    Sql().Run("DELETE FROM connections WHERE oid = $1", SqlParams().Int(AsInt(oid)));
}

// Returns a copy, so a caller may change the list without touching the kept one. An empty list is
// kept as well, so a reference without answers is asked for once in a transaction.
std::vector<snapshot::Answer> SqlStorage::Answers(OidValue reference)
{
    if (m_inTransaction)
        if (auto it = m_answers.find(reference); it != m_answers.end())
            return it->second;
    const SqlRows rows = Sql().Run("SELECT question, answer, path FROM answers WHERE ref = $1 ORDER BY seq",
                                   SqlParams().Int(AsInt(reference)));
    std::vector<snapshot::Answer> answers;
    for (int i = 0; i < rows.Count(); ++i)
        answers.push_back({rows.Text(i, 0), rows.Text(i, 1), rows.Text(i, 2)});
    if (m_inTransaction)
        m_answers.emplace(reference, answers);
    return answers;
}

// Replaces the whole list: the old rows go, and the new ones are numbered 0, 1, 2 in the order
// given, which Answers sorts by. An empty list only deletes.
void SqlStorage::SetAnswers(OidValue reference, const std::vector<snapshot::Answer>& answers)
{
    Forget(reference);
    Sql().Run("DELETE FROM answers WHERE ref = $1", SqlParams().Int(AsInt(reference)));
    std::int64_t seq = 0;
    for (const snapshot::Answer& a : answers)
        Sql().Run("INSERT INTO answers(ref, seq, question, answer, path) VALUES($1, $2, $3, $4, $5)",
                  SqlParams().Int(AsInt(reference)).Int(seq++).Text(a.question).Text(a.answer).Text(a.path));
}

std::vector<OidValue> SqlStorage::ReferencesTo(OidValue templ)
{
    return Oids(
        Sql().Run("SELECT oid FROM objects WHERE ref_template = $1 ORDER BY oid", SqlParams().Int(AsInt(templ))));
}

// DISTINCT, because a reference may have more than one answer row for the same question and should
// be listed once.
std::vector<OidValue> SqlStorage::ReferencesAnswering(const std::string& question)
{
    return Oids(
        Sql().Run("SELECT DISTINCT ref FROM answers WHERE question = $1 ORDER BY ref", SqlParams().Text(question)));
}

// Gives one row per reference: those of the template `templ`, or, when that is 0, those answering
// `question`. Each names the object connected at `codePoint`, or keeps code 0 when none is.
std::vector<LinkUseRow> SqlStorage::LinkUses(OidValue templ, const std::string& question, const std::string& codePoint)
{
    const SqlRows rows = templ != 0 ? Sql().Run(kUsesOfTemplate, SqlParams().Int(AsInt(templ)))
                                    : Sql().Run(kUsesAnswering, SqlParams().Text(question));
    // Objects connected to any template at all. The query repeats an object connected several
    // times, and the set drops the repeats; looking up here avoids a statement per reference.
    std::unordered_set<OidValue> templateCode;
    for (OidValue oid : Oids(Sql().Run(kConnectedToClassQuery, SqlParams().Text(snapshot::kClassSTTemplate))))
        templateCode.insert(oid);
    std::vector<LinkUseRow> uses;
    for (int i = 0; i < rows.Count(); ++i) {
        const auto reference = static_cast<OidValue>(rows.Int(i, 0));
        // A new entry starts when the identifier changes, which works because the query sorts by
        // it. Three connections at one reference give three rows and one entry.
        if (uses.empty() || uses.back().reference != reference)
            uses.push_back({reference, rows.Text(i, 1), 0, {}, 0, {}, {}, false, std::nullopt});
        LinkUseRow& use = uses.back();
        // The first matching connection wins: once the code is set, the reference's further rows
        // are skipped, as are rows without a far object or at another point.
        if (use.code != 0 || rows.IsNull(i, 3) || !SamePoint(rows.Text(i, 2), codePoint))
            continue;
        use.code = static_cast<OidValue>(rows.Int(i, 3));
        use.codeName = rows.Text(i, 4);
        use.parent = static_cast<OidValue>(rows.Int(i, 5));
        use.parentClass = rows.Text(i, 6);
        use.parentName = rows.Text(i, 7);
        use.templateCode = templateCode.count(use.code) > 0;
        // Lines that were never kept stay nullopt, apart from lines kept as empty text.
        if (!rows.IsNull(i, 8))
            use.linkLines = rows.Text(i, 8);
    }
    return uses;
}

// The EXISTS test makes this do nothing for an object without a row in object_code; otherwise the
// lines are inserted or replace the earlier ones.
void SqlStorage::SetLinkLines(OidValue code, const std::string& lines)
{
    Sql().Run("INSERT INTO object_link_lines(oid, lines) SELECT $1, $2 WHERE EXISTS(SELECT 1 FROM object_code "
              "WHERE oid = $1) ON CONFLICT(oid) DO UPDATE SET lines = excluded.lines",
              SqlParams().Int(AsInt(code)).Text(lines));
}

void SqlStorage::DeleteLock(OidValue oid)
{
    Sql().Run("DELETE FROM locks WHERE oid = $1", SqlParams().Int(AsInt(oid)));
}

// Deleting and listing in one statement makes the returned identifiers exactly those whose locks
// were removed.
std::vector<OidValue> SqlStorage::DeleteLocksOf(const std::string& owner)
{
    return Oids(Sql().Run("DELETE FROM locks WHERE owner = $1 RETURNING oid", SqlParams().Text(owner)));
}

// Adding the same pair twice leaves one row. The pair has a direction: Associations finds `other`
// from `oid`, not the reverse.
void SqlStorage::AddAssociation(OidValue oid, OidValue other)
{
    Sql().Run("INSERT INTO associations(oid, other) VALUES($1, $2) ON CONFLICT DO NOTHING",
              SqlParams().Int(AsInt(oid)).Int(AsInt(other)));
}

std::vector<OidValue> SqlStorage::Associations(OidValue oid)
{
    return Oids(
        Sql().Run("SELECT other FROM associations WHERE oid = $1 ORDER BY other", SqlParams().Int(AsInt(oid))));
}

// Remembers the answer for one login, and asking for another replaces it. It holds while
// DataVersion returns the same number, and "no such user" is remembered too.
std::optional<std::vector<std::string>> SqlStorage::Rights(const std::string& login)
{
    const std::int64_t version = DataVersion();
    if (m_rightsCache.valid && m_rightsCache.dataVersion == version && m_rightsCache.login == login)
        return m_rightsCache.rights;
    std::optional<std::vector<std::string>> rights = ReadRights(login);
    m_rightsCache = {true, version, login, rights};
    return rights;
}

std::optional<std::vector<std::string>> SqlStorage::ReadRights(const std::string& login)
{
    // One row per right, and one with no right for a user who has none.
    const SqlRows rows = Sql().Run("SELECT r.right_name FROM users u LEFT JOIN rights r ON r.login = u.login "
                                   "WHERE u.login = $1 ORDER BY r.right_name",
                                   SqlParams().Text(login));
    // Three outcomes: nullopt for an unknown login, an empty list for a user whose single row has
    // a null right, and otherwise the rights in order.
    std::optional<std::vector<std::string>> rights;
    if (!rows.Empty())
        rights.emplace();
    for (int i = 0; i < rows.Count(); ++i)
        if (!rows.IsNull(i, 0))
            rights->push_back(rows.Text(i, 0));
    return rights;
}

void SqlStorage::SetUser(const std::string& login, const std::vector<std::string>& rights)
{
    ForgetRights();
    // An empty list removes the user altogether, so Rights then gives nullopt. WriteUserRows with
    // an empty list would instead leave a user without rights, as a snapshot may hold.
    if (rights.empty()) {
        Sql().Run("DELETE FROM rights WHERE login = $1", SqlParams().Text(login));
        Sql().Run("DELETE FROM users WHERE login = $1", SqlParams().Text(login));
        return;
    }
    WriteUserRows(login, rights);
}

// The users of the users table (one imported with no right among them).
std::vector<snapshot::User> SqlStorage::Users()
{
    const SqlRows rows = Sql().Run("SELECT u.login, r.right_name FROM users u LEFT JOIN rights r ON r.login = "
                                   "u.login ORDER BY u.login, r.right_name");
    std::vector<snapshot::User> users;
    for (int i = 0; i < rows.Count(); ++i) {
        const std::string login = rows.Text(i, 0);
        // Rows come sorted by login, so comparing with the last user is enough to group them.
        if (users.empty() || users.back().login != login)
            users.push_back({login, {}});
        if (!rows.IsNull(i, 1))
            users.back().rights.push_back(rows.Text(i, 1));
    }
    return users;
}

// Makes the rights exactly those given: the user is added if new, the old rights go, and a right
// listed twice is stored once.
void SqlStorage::WriteUserRows(const std::string& login, const std::vector<std::string>& rights)
{
    Sql().Run("INSERT INTO users(login) VALUES($1) ON CONFLICT DO NOTHING", SqlParams().Text(login));
    Sql().Run("DELETE FROM rights WHERE login = $1", SqlParams().Text(login));
    for (const std::string& right : rights)
        Sql().Run("INSERT INTO rights(login, right_name) VALUES($1, $2) ON CONFLICT DO NOTHING",
                  SqlParams().Text(login).Text(right));
}

// The sequence number is not given here but left to the table; ChangesAfter and PruneChanges go by
// it.
void SqlStorage::LogChange(const ChangeRow& change)
{
    Sql().Run("INSERT INTO changes(oid, category, event, origin) VALUES($1, $2, $3, $4)",
              SqlParams().Int(AsInt(change.oid)).Int(change.category).Int(change.event).Text(change.origin));
}

// The comparison is strict, so a reader passes the last number it has seen: after 41 it gets 42
// and 43, not 41 again.
std::vector<ChangeRow> SqlStorage::ChangesAfter(std::int64_t seq)
{
    const SqlRows rows = Sql().Run(
        "SELECT seq, oid, category, event, origin FROM changes WHERE seq > $1 ORDER BY seq", SqlParams().Int(seq));
    std::vector<ChangeRow> list;
    for (int i = 0; i < rows.Count(); ++i)
        list.push_back({rows.Int(i, 0), static_cast<OidValue>(rows.Int(i, 1)), static_cast<int>(rows.Int(i, 2)),
                        static_cast<int>(rows.Int(i, 3)), rows.Text(i, 4)});
    return list;
}

std::int64_t SqlStorage::LastChange()
{
    // MAX over an empty table is null, which COALESCE turns into 0.
    const SqlRows rows = Sql().Run("SELECT COALESCE(MAX(seq), 0) FROM changes");
    return rows.Empty() ? 0 : rows.Int(0, 0);
}

// Takes `seq` itself along, so what remains is just what ChangesAfter(seq) returns.
void SqlStorage::PruneChanges(std::int64_t seq)
{
    Sql().Run("DELETE FROM changes WHERE seq <= $1", SqlParams().Int(seq));
}

// Looks at objects and connections only; users or logged changes do not count. The limit applies
// to the whole union, so one row is read at most.
bool SqlStorage::IsEmpty()
{
    return Sql().Run("SELECT 1 FROM objects UNION ALL SELECT 1 FROM connections LIMIT 1").Empty();
}

std::vector<OidValue> SqlStorage::Oids(const SqlRows& rows)
{
    std::vector<OidValue> oids;
    oids.reserve(static_cast<std::size_t>(rows.Count()));
    for (int i = 0; i < rows.Count(); ++i)
        oids.push_back(static_cast<OidValue>(rows.Int(i, 0)));
    return oids;
}

// Expects the seven connection columns first and in this order; more may follow, as in
// KeepConnections.
ConnectionRow SqlStorage::ReadConnection(const SqlRows& rows, int row)
{
    return {static_cast<OidValue>(rows.Int(row, 0)), static_cast<OidValue>(rows.Int(row, 1)), rows.Text(row, 2),
            static_cast<OidValue>(rows.Int(row, 3)), rows.Text(row, 4), rows.Text(row, 5), rows.Text(row, 6)};
}

OidValue SqlStorage::NextOid()
{
    // Advances the counter and returns its former value in one statement, so no other session can
    // take the same number between a read and a write. RETURNING sees the new value, hence the
    // minus one: a stored 1000 becomes 1001 and 1000 is returned. The casts are there because the
    // value is stored as text.
    const SqlRows rows = Sql().Run("UPDATE meta SET value = CAST(CAST(value AS bigint) + 1 AS text) "
                                   "WHERE key = 'next_oid' RETURNING CAST(value AS bigint) - 1");
    // A database without the counter row gives 0 here, which is refused below like a counter that
    // has reached kOidLimit.
    const std::int64_t next = rows.Empty() ? 0 : rows.Int(0, 0);
    if (next <= 0 || static_cast<std::uint64_t>(next) >= kOidLimit)
        throw CObjectStoreException("the database has no free identifier left");
    return static_cast<OidValue>(next);
}

// `next` is the identifier the following NextOid call returns, not the last one used.
void SqlStorage::SetNextOid(std::int64_t next)
{
    Sql().Run("UPDATE meta SET value = CAST($1 AS text) WHERE key = 'next_oid'", SqlParams().Int(next));
}

}  // namespace objsvc
