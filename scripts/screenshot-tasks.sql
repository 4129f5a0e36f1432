-- The sample tasks the README's screenshots show.
CREATE TABLE projects (id INTEGER PRIMARY KEY, name TEXT COLLATE NOCASE);
INSERT INTO projects (name) VALUES ('Default Project'), ('Home'), ('Work');
CREATE TABLE tasks (id INTEGER PRIMARY KEY, project_id INTEGER, task TEXT COLLATE NOCASE, category TEXT COLLATE NOCASE, status TEXT COLLATE NOCASE, details TEXT, notes TEXT, link TEXT, attachment_blob TEXT, attachment_filename TEXT, attachment_extension TEXT, attachment_checksum TEXT, priority TEXT, creation_date DATE, due_date DATE, completion_date DATE, add_to_calendar INTEGER, tags TEXT, pinned INTEGER DEFAULT 0, FOREIGN KEY(project_id) REFERENCES projects(id) ON DELETE CASCADE);
INSERT INTO tasks (project_id, task, category, status, details, notes, link, priority, creation_date, due_date, add_to_calendar, tags, pinned) VALUES
 (3, 'Send the quarterly report', '', 'Active', 'Figures from the finance sheet; ask Mara for the sales numbers first.', '', 'https://example.org/reports/q4', 'Critical', datetime('now', 'localtime', '-3 days'), date('now', 'localtime', '+1 day'), 0, 'report,finance', 1),
 (3, 'Book the team offsite venue', '', 'Active', 'Three quotes, under budget, reachable by train.', '', '', 'High', datetime('now', 'localtime', '-6 days'), date('now', 'localtime', '+5 days'), 0, 'planning', 0),
 (3, 'Review pull requests', '', 'Active', '', '', '', 'Medium', datetime('now', 'localtime', '-1 days'), date('now', 'localtime'), 0, 'code', 0),
 (3, 'Update the onboarding guide', '', 'Completed', 'New laptop set-up section.', '', '', 'Low', datetime('now', 'localtime', '-9 days'), date('now', 'localtime', '-2 days'), 0, 'docs', 0),
 (2, 'Renew the car insurance', '', 'Active', 'Compare two offers before the 20th.', '', '', 'High', datetime('now', 'localtime', '-4 days'), date('now', 'localtime', '+3 days'), 0, 'car,bills', 0),
 (2, 'Buy paint for the hallway', '', 'Active', 'Warm white, 5 litres.', '', '', 'Medium', datetime('now', 'localtime', '-2 days'), '2038-01-01', 0, 'errands', 0),
 (2, 'Call the plumber', '', 'Completed', '', '', '', 'Medium', datetime('now', 'localtime', '-8 days'), date('now', 'localtime', '-5 days'), 0, '', 0),
 (1, 'Plan the weekend hike', '', 'Active', 'Check the weather on Friday.', '', 'https://example.org/trails', 'Low', datetime('now', 'localtime', '-1 days'), date('now', 'localtime', '+6 days'), 0, 'outdoors', 0);
UPDATE tasks SET completion_date = datetime('now', 'localtime', '-1 days') WHERE status = 'Completed';
