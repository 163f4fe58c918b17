-- The development server's database. A change of this file raises the
-- version in schema_version and adds its step to the server's upgrade.
CREATE TABLE schema_version (version INTEGER NOT NULL);
INSERT INTO schema_version (version) VALUES (8);

CREATE TABLE settings (name TEXT PRIMARY KEY, value TEXT NOT NULL);

-- flags: 1 server administration, 2 deactivated. password: the salted hash of
-- the digest the client sends (src/access/password_hash.h).
CREATE TABLE users (
  id INTEGER PRIMARY KEY, login TEXT NOT NULL UNIQUE COLLATE NOCASE, full_name TEXT NOT NULL DEFAULT '',
  email TEXT NOT NULL DEFAULT '', password TEXT NOT NULL DEFAULT '', description TEXT NOT NULL DEFAULT '',
  flags INTEGER NOT NULL DEFAULT 0, last_logon REAL NOT NULL DEFAULT 0);

CREATE TABLE user_groups (id INTEGER PRIMARY KEY, name TEXT NOT NULL UNIQUE, description TEXT NOT NULL DEFAULT '');
CREATE TABLE group_members (
  group_id INTEGER NOT NULL REFERENCES user_groups(id) ON DELETE CASCADE,
  user_id INTEGER NOT NULL REFERENCES users(id) ON DELETE CASCADE, PRIMARY KEY (group_id, user_id));

-- catalog: the catalog file in the DTD's folder; extraction: the graphics extraction rule.
CREATE TABLE dtds (id INTEGER PRIMARY KEY, name TEXT NOT NULL, folder TEXT NOT NULL DEFAULT '',
  description TEXT NOT NULL DEFAULT '', kind INTEGER NOT NULL DEFAULT 0, stamp TEXT NOT NULL DEFAULT '',
  catalog TEXT NOT NULL DEFAULT '', extraction TEXT NOT NULL DEFAULT '');

CREATE TABLE projects (
  id INTEGER PRIMARY KEY, name TEXT NOT NULL, description TEXT NOT NULL DEFAULT '', note TEXT NOT NULL DEFAULT '',
  dtd_id INTEGER REFERENCES dtds(id), settings1 INTEGER NOT NULL DEFAULT 0, settings2 INTEGER NOT NULL DEFAULT 0,
  settings3 INTEGER NOT NULL DEFAULT 0, state1 INTEGER NOT NULL DEFAULT 0, state2 INTEGER NOT NULL DEFAULT 0,
  flags INTEGER NOT NULL DEFAULT 0);

-- The groups of a project and their rights there (two flags, four levels;
-- a smaller level is more rights, 6 none).
CREATE TABLE group_rights (
  group_id INTEGER NOT NULL REFERENCES user_groups(id) ON DELETE CASCADE,
  project_id INTEGER NOT NULL REFERENCES projects(id) ON DELETE CASCADE,
  administration INTEGER NOT NULL DEFAULT 0, review_workflow INTEGER NOT NULL DEFAULT 0,
  level1 INTEGER NOT NULL DEFAULT 6, documents INTEGER NOT NULL DEFAULT 6, graphics INTEGER NOT NULL DEFAULT 6,
  toc INTEGER NOT NULL DEFAULT 6, PRIMARY KEY (group_id, project_id));

CREATE TABLE project_settings (
  project_id INTEGER NOT NULL REFERENCES projects(id) ON DELETE CASCADE, id INTEGER NOT NULL,
  kind INTEGER NOT NULL DEFAULT 0, text TEXT NOT NULL DEFAULT '', PRIMARY KEY (project_id, id));

CREATE TABLE languages (id INTEGER PRIMARY KEY, code TEXT NOT NULL, name TEXT NOT NULL);

CREATE TABLE folders (
  id INTEGER PRIMARY KEY, project_id INTEGER NOT NULL REFERENCES projects(id) ON DELETE CASCADE,
  parent_id INTEGER REFERENCES folders(id) ON DELETE CASCADE, name TEXT NOT NULL, graphics INTEGER NOT NULL DEFAULT 0);

-- One row per file version and language. status: bits of the document list;
-- store_path: relative to the file store with "\" steps.
CREATE TABLE files (
  id INTEGER PRIMARY KEY, file_id INTEGER NOT NULL, doclist_id INTEGER NOT NULL DEFAULT 0,
  project_id INTEGER NOT NULL REFERENCES projects(id) ON DELETE CASCADE, kind INTEGER NOT NULL DEFAULT 0,
  folder_id INTEGER REFERENCES folders(id) ON DELETE SET NULL, name TEXT NOT NULL,
  language_id INTEGER REFERENCES languages(id), issue INTEGER NOT NULL DEFAULT 0, in_work INTEGER NOT NULL DEFAULT 0,
  status INTEGER NOT NULL DEFAULT 0, checked_out_by INTEGER REFERENCES users(id), checked_out_at TEXT NOT NULL DEFAULT '',
  size INTEGER NOT NULL DEFAULT 0, store_path TEXT NOT NULL DEFAULT '', created REAL NOT NULL DEFAULT 0,
  modified REAL NOT NULL DEFAULT 0, deactivated REAL NOT NULL DEFAULT 0, temporary_version INTEGER NOT NULL DEFAULT 0,
  original_id INTEGER NOT NULL DEFAULT 0, translation INTEGER NOT NULL DEFAULT 0);
CREATE INDEX files_by_file_id ON files (file_id, language_id);
CREATE INDEX files_by_project ON files (project_id, folder_id);

CREATE TABLE file_references (
  id INTEGER PRIMARY KEY, source_file_id INTEGER NOT NULL, target_file_id INTEGER NOT NULL,
  kind INTEGER NOT NULL DEFAULT 0, target_text TEXT NOT NULL DEFAULT '');

CREATE TABLE meta_fields (
  id INTEGER PRIMARY KEY, project_id INTEGER NOT NULL REFERENCES projects(id) ON DELETE CASCADE,
  documents INTEGER NOT NULL DEFAULT 1, name TEXT NOT NULL, kind INTEGER NOT NULL DEFAULT 0,
  mandatory INTEGER NOT NULL DEFAULT 0, choices TEXT NOT NULL DEFAULT '',
  rule TEXT NOT NULL DEFAULT '', neutral INTEGER NOT NULL DEFAULT 0, names TEXT NOT NULL DEFAULT '');
CREATE TABLE meta_values (
  field_id INTEGER NOT NULL REFERENCES meta_fields(id) ON DELETE CASCADE, file_id INTEGER NOT NULL,
  value TEXT NOT NULL DEFAULT '', PRIMARY KEY (field_id, file_id));

CREATE TABLE notes (
  id INTEGER PRIMARY KEY, file_id INTEGER NOT NULL, language_id INTEGER, user_id INTEGER REFERENCES users(id),
  created REAL NOT NULL DEFAULT 0, kind INTEGER NOT NULL DEFAULT 0, text TEXT NOT NULL DEFAULT '');

CREATE TABLE labels (
  id INTEGER PRIMARY KEY, project_id INTEGER NOT NULL REFERENCES projects(id) ON DELETE CASCADE,
  name TEXT NOT NULL, description TEXT NOT NULL DEFAULT '', created REAL NOT NULL DEFAULT 0, kind INTEGER NOT NULL DEFAULT 0);
CREATE TABLE label_files (label_id INTEGER NOT NULL REFERENCES labels(id) ON DELETE CASCADE,
  file_row_id INTEGER NOT NULL REFERENCES files(id) ON DELETE CASCADE, PRIMARY KEY (label_id, file_row_id));

CREATE TABLE tocs (
  id INTEGER PRIMARY KEY, project_id INTEGER NOT NULL REFERENCES projects(id) ON DELETE CASCADE,
  name TEXT NOT NULL, description TEXT NOT NULL DEFAULT '', status INTEGER NOT NULL DEFAULT 0,
  checked_out_by INTEGER REFERENCES users(id));
CREATE TABLE toc_versions (
  id INTEGER PRIMARY KEY, toc_id INTEGER NOT NULL REFERENCES tocs(id) ON DELETE CASCADE,
  version REAL NOT NULL, created REAL NOT NULL DEFAULT 0, user_id INTEGER REFERENCES users(id),
  status_text TEXT NOT NULL DEFAULT '', comment TEXT NOT NULL DEFAULT '');
CREATE TABLE toc_items (
  id INTEGER PRIMARY KEY, toc_version_id INTEGER NOT NULL REFERENCES toc_versions(id) ON DELETE CASCADE,
  parent_id INTEGER, position INTEGER NOT NULL DEFAULT 0, kind INTEGER NOT NULL DEFAULT 0,
  file_id INTEGER NOT NULL DEFAULT 0, sub_toc_id INTEGER NOT NULL DEFAULT 0, title TEXT NOT NULL DEFAULT '');
CREATE TABLE toc_variables (
  id INTEGER PRIMARY KEY, toc_id INTEGER NOT NULL REFERENCES tocs(id) ON DELETE CASCADE,
  item_id INTEGER NOT NULL DEFAULT 0, language_id INTEGER, name TEXT NOT NULL, value TEXT NOT NULL DEFAULT '');

CREATE TABLE publications (
  id INTEGER PRIMARY KEY, project_id INTEGER NOT NULL REFERENCES projects(id) ON DELETE CASCADE,
  name TEXT NOT NULL, kind INTEGER NOT NULL DEFAULT 0, instruction TEXT NOT NULL DEFAULT '');

CREATE TABLE workflows (project_id INTEGER PRIMARY KEY REFERENCES projects(id) ON DELETE CASCADE,
  xpdl TEXT NOT NULL, imported REAL NOT NULL DEFAULT 0);
CREATE TABLE activities (
  id INTEGER PRIMARY KEY, project_id INTEGER NOT NULL REFERENCES projects(id) ON DELETE CASCADE,
  name TEXT NOT NULL, color INTEGER NOT NULL DEFAULT 0, position INTEGER NOT NULL DEFAULT 0);
-- An open workflow entry of a document or graphic (file_id, kind 1 or 2) or
-- a TOC (its id, kind 4); state 2 group-active, 4 active, 6 suspended.
CREATE TABLE todos (
  id INTEGER PRIMARY KEY, activity_id INTEGER NOT NULL REFERENCES activities(id) ON DELETE CASCADE,
  file_id INTEGER NOT NULL, user_id INTEGER REFERENCES users(id), group_id INTEGER REFERENCES user_groups(id),
  assigned REAL NOT NULL DEFAULT 0, due REAL NOT NULL DEFAULT 0, kind INTEGER NOT NULL DEFAULT 1,
  state INTEGER NOT NULL DEFAULT 2);
CREATE TABLE workflow_history (
  id INTEGER PRIMARY KEY, project_id INTEGER NOT NULL REFERENCES projects(id) ON DELETE CASCADE,
  file_id INTEGER NOT NULL, activity_id INTEGER, user_id INTEGER REFERENCES users(id), time REAL NOT NULL DEFAULT 0,
  text TEXT NOT NULL DEFAULT '', kind INTEGER NOT NULL DEFAULT 1, step INTEGER NOT NULL DEFAULT 0,
  language_id INTEGER NOT NULL DEFAULT 0);

-- The master/slave rules and the export naming rules of a project (version 5;
-- meta_fields got the extraction rule, the language-neutral flag and the
-- names by language, separated by U+001F).
CREATE TABLE master_slave_rules (
  id INTEGER PRIMARY KEY, project_id INTEGER NOT NULL REFERENCES projects(id) ON DELETE CASCADE,
  master TEXT NOT NULL, slave TEXT NOT NULL, documents INTEGER NOT NULL DEFAULT 1,
  generated INTEGER NOT NULL DEFAULT 0, dpi INTEGER NOT NULL DEFAULT 0);
CREATE TABLE export_definitions (
  project_id INTEGER NOT NULL REFERENCES projects(id) ON DELETE CASCADE, documents INTEGER NOT NULL,
  position INTEGER NOT NULL, kind INTEGER NOT NULL, value INTEGER NOT NULL DEFAULT 0, text TEXT NOT NULL DEFAULT '',
  PRIMARY KEY (project_id, documents, position));

-- The attachment types of a project (version 3: project and description).
CREATE TABLE attachment_types (id INTEGER PRIMARY KEY, name TEXT NOT NULL, extensions TEXT NOT NULL DEFAULT '',
  project_id INTEGER REFERENCES projects(id) ON DELETE CASCADE, description TEXT NOT NULL DEFAULT '');
CREATE TABLE attachments (
  id INTEGER PRIMARY KEY, file_id INTEGER NOT NULL, type_id INTEGER REFERENCES attachment_types(id),
  name TEXT NOT NULL, store_path TEXT NOT NULL DEFAULT '', flags INTEGER NOT NULL DEFAULT 0,
  user_id INTEGER REFERENCES users(id), created REAL NOT NULL DEFAULT 0,
  description TEXT NOT NULL DEFAULT '', size INTEGER NOT NULL DEFAULT 0);
-- In-process review entries (version 6): one row per form, held by a file
-- row; the form itself is the attachment "IPR.xml" of attachment_id.
CREATE TABLE iprfs (
  id INTEGER PRIMARY KEY, form_number INTEGER NOT NULL DEFAULT 0, file_id INTEGER NOT NULL,
  created REAL NOT NULL DEFAULT 0, code TEXT NOT NULL DEFAULT '', type TEXT NOT NULL DEFAULT '',
  title TEXT NOT NULL DEFAULT '', from_department TEXT NOT NULL DEFAULT '', to_department TEXT NOT NULL DEFAULT '',
  state TEXT NOT NULL DEFAULT '', content TEXT NOT NULL DEFAULT '', attachment_id INTEGER NOT NULL DEFAULT 0,
  import_id INTEGER NOT NULL DEFAULT 0);
CREATE TABLE iprf_imports (
  id INTEGER PRIMARY KEY, project_id INTEGER NOT NULL REFERENCES projects(id) ON DELETE CASCADE,
  created REAL NOT NULL DEFAULT 0, code TEXT NOT NULL DEFAULT '', user_id INTEGER REFERENCES users(id));

CREATE TABLE server_messages (
  id INTEGER PRIMARY KEY, kind INTEGER NOT NULL DEFAULT 0, user_id INTEGER NOT NULL DEFAULT 0,
  title TEXT NOT NULL DEFAULT '', text TEXT NOT NULL DEFAULT '', time REAL NOT NULL DEFAULT 0);

-- The open log-on sessions; emptied at start-up, a row goes with its client.
CREATE TABLE sessions (
  id INTEGER PRIMARY KEY, user_id INTEGER NOT NULL REFERENCES users(id) ON DELETE CASCADE,
  project_id INTEGER NOT NULL DEFAULT 0, language_id INTEGER NOT NULL DEFAULT 0, started REAL NOT NULL DEFAULT 0);

INSERT INTO languages (id, code, name) VALUES (1031, 'de-DE', 'Deutsch'), (1033, 'en-US', 'English'),
  (1036, 'fr-FR', 'Français');
INSERT INTO settings (name, value) VALUES ('database_kind', '3');
