-- How large the module's text is on a workstation: a factor over the system's font
-- (1.5 when null: readable from about a metre and a half, standing at the scale).
ALTER TABLE norda_pcp.parametro_balanca ADD COLUMN escala_fonte numeric(4,2)
    CHECK (escala_fonte IS NULL OR escala_fonte BETWEEN 0.5 AND 4);
COMMENT ON COLUMN norda_pcp.parametro_balanca.escala_fonte IS
    'Font scale of the module''s windows on this workstation (1.5 when null).';
