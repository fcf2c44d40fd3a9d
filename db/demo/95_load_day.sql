-- The day the demo plant was loaded: its dates are relative to it, and ./run demo
-- moves them forward (db/demo-dates) when the demo is started on a later day.
CREATE SCHEMA IF NOT EXISTS demo;
CREATE TABLE demo.carga (dia date NOT NULL);
INSERT INTO demo.carga (dia) VALUES (CURRENT_DATE);
