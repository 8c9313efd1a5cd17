-- A configuration database as programs of schema version 1 wrote it: the code
-- and the colour file in the object's row. Read with the sqlite3 shell.
PRAGMA journal_mode = WAL;
CREATE TABLE meta(key TEXT PRIMARY KEY, value TEXT NOT NULL);
CREATE TABLE objects(
  oid INTEGER PRIMARY KEY,
  class TEXT NOT NULL,
  type_name TEXT NOT NULL DEFAULT '',
  name TEXT NOT NULL DEFAULT '',
  flags INTEGER NOT NULL DEFAULT 0,
  read_only INTEGER NOT NULL DEFAULT 0,
  parent INTEGER NOT NULL DEFAULT 0,
  has_code INTEGER NOT NULL DEFAULT 0,
  code TEXT NOT NULL DEFAULT '',
  has_color INTEGER NOT NULL DEFAULT 0,
  color_file BLOB NOT NULL DEFAULT x'',
  template_version INTEGER NOT NULL DEFAULT 0,
  template_valid INTEGER NOT NULL DEFAULT 1,
  ref_template INTEGER NOT NULL DEFAULT 0,
  ref_version INTEGER NOT NULL DEFAULT 0);
CREATE INDEX objects_by_parent ON objects(parent, class);
CREATE INDEX objects_by_name ON objects(class, name);
CREATE TABLE parameters(oid INTEGER NOT NULL, name TEXT NOT NULL, value TEXT NOT NULL,
  PRIMARY KEY(oid, name)) WITHOUT ROWID;
CREATE TABLE file_parameters(oid INTEGER NOT NULL, name TEXT NOT NULL, bytes BLOB NOT NULL,
  PRIMARY KEY(oid, name)) WITHOUT ROWID;
CREATE TABLE connections(
  oid INTEGER PRIMARY KEY,
  source INTEGER NOT NULL, source_point TEXT NOT NULL COLLATE NOCASE,
  sink INTEGER NOT NULL, sink_point TEXT NOT NULL COLLATE NOCASE,
  source_param TEXT NOT NULL DEFAULT '', sink_param TEXT NOT NULL DEFAULT '');
CREATE INDEX connections_by_sink ON connections(sink, sink_point);
CREATE INDEX connections_by_source ON connections(source, source_point);
CREATE TABLE answers(ref INTEGER NOT NULL, seq INTEGER NOT NULL, question TEXT NOT NULL,
  answer TEXT NOT NULL, path TEXT NOT NULL, PRIMARY KEY(ref, seq)) WITHOUT ROWID;
CREATE TABLE users(login TEXT PRIMARY KEY);
CREATE TABLE rights(login TEXT NOT NULL, right_name TEXT NOT NULL,
  PRIMARY KEY(login, right_name)) WITHOUT ROWID;
CREATE TABLE locks(oid INTEGER PRIMARY KEY, owner TEXT NOT NULL, pid INTEGER NOT NULL, host TEXT NOT NULL);
CREATE INDEX locks_by_owner ON locks(owner);
CREATE TABLE associations(oid INTEGER NOT NULL, other INTEGER NOT NULL,
  PRIMARY KEY(oid, other)) WITHOUT ROWID;
CREATE TABLE changes(seq INTEGER PRIMARY KEY AUTOINCREMENT, oid INTEGER NOT NULL,
  category INTEGER NOT NULL, event INTEGER NOT NULL, origin TEXT NOT NULL);
INSERT INTO meta VALUES('format', 'Quill configuration database'), ('schema_version', '1'),
  ('next_oid', '1000000000000005');
-- A SEQ block, its code (bytes of every kind) and its colour file, a text
-- object with code and no colour file, and a folder with neither.
INSERT INTO objects(oid, class, type_name, name, flags, parent, has_code, code, has_color, color_file) VALUES
  (1000000000000001, 'SEQ', 'MON', 'B1', 1, 0, 0, '', 0, x''),
  (1000000000000002, 'STCode', 'ST_CODE', 'B1_CODE', 1, 1000000000000001, 1,
   CAST(x'783A3D313B0D0AF0BAA400FF' AS TEXT), 1, x'00010203'),
  (1000000000000003, 'TextObject', 'TEXT', 'NOTES', 1, 0, 1, 'first line' || char(13, 10) || 'second', 0, x''),
  (1000000000000004, 'PObject', 'FOLDER', 'Area', 1, 0, 0, '', 0, x'');
INSERT INTO parameters VALUES(1000000000000001, 'SourceCodeCompiled', '1');
