-- Plant database: what the label worker reads on slaughter records. The badge code
-- of the carcass (its first four characters identify it) addresses the records that
-- a printed classification label marks as printed or as reprinted.
SET client_min_messages = warning;

ALTER TABLE norda_pec.registro_abate ADD COLUMN cracha varchar(30);
CREATE INDEX registro_abate_cracha ON norda_pec.registro_abate (substr(cracha, 1, 4), data_abate);
