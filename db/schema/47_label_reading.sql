-- Label reading: one barcode layout per code length, the origins each
-- destination market accepts keyed by destination and origin, the carcass
-- side of an anomaly as text ('A', 'B' or 'AB' for both), and one weighing
-- per traceability label and order.
SET client_min_messages = warning;

DROP INDEX norda_pcp.parametro_codigo_barras_chave;
ALTER TABLE norda_pcp.parametro_codigo_barras
    ADD CONSTRAINT parametro_codigo_barras_campo_chave UNIQUE (campo_chave);

-- id_procedencia: the carcass origin (a destination market: the final
-- destination of its side, the slaughter lot's or the reception's).
ALTER TABLE norda_pec.destino_abate_procedencia
    ADD COLUMN id_procedencia numeric REFERENCES norda_pec.destino_abate;
CREATE UNIQUE INDEX destino_abate_procedencia_chave
    ON norda_pec.destino_abate_procedencia (id_procedencia, id_destino_abate);

ALTER TABLE norda_pec.historico_anomalia
    ALTER COLUMN banda TYPE varchar(2)
    USING CASE banda WHEN 1 THEN 'A' WHEN 2 THEN 'B' WHEN 3 THEN 'AB' END;
ALTER TABLE norda_pec.historico_anomalia
    ADD CONSTRAINT historico_anomalia_banda CHECK (banda IN ('A', 'B', 'AB'));

-- Two stations reading the same carcass piece for one order: only one weighing.
CREATE UNIQUE INDEX pesagem_desossa_etiqueta_ordem
    ON norda_pec.pesagem_desossa (id_ordem_producao, etiqueta_rastreabilidade)
 WHERE etiqueta_rastreabilidade LIKE 'R%';
