-- Label layouts: template layouts (printer text with placeholders, per printer
-- resolution) and record-line layouts (record lines made of fields).
SET client_min_messages = warning;

CREATE SEQUENCE norda_ven.sq_layout_exp;
CREATE SEQUENCE norda_ven.sq_layout_exp_registro;
CREATE SEQUENCE norda_ven.sq_layout_exp_campo;

CREATE TABLE norda_ven.layout_exp (
    id_layout_exp          numeric PRIMARY KEY DEFAULT nextval('norda_ven.sq_layout_exp'),
    descricao              varchar(100) NOT NULL,
    prefixo                varchar(30),
    extensao               varchar(10),
    tipo                   varchar(10),
    id_idioma              numeric,
    sql                    text,
    ativo                  numeric(1) NOT NULL DEFAULT 1,
    novo_layout            numeric(1),
    layout_etiqueta        text,
    layout_etiqueta_300dpi text,
    layout_etiqueta_600dpi text,
    data_utilizacao        timestamp(0)
);

-- Record lines of a layout; FIXO = 1: every field padded to its size.
CREATE TABLE norda_ven.layout_exp_registro (
    id_layout_exp_registro numeric PRIMARY KEY DEFAULT nextval('norda_ven.sq_layout_exp_registro'),
    id_layout_exp          numeric NOT NULL REFERENCES norda_ven.layout_exp ON DELETE CASCADE,
    ordem                  numeric NOT NULL,
    fixo                   numeric(1)
);
CREATE INDEX layout_exp_registro_layout ON norda_ven.layout_exp_registro (id_layout_exp, ordem);

-- Fields of a record line. TIPO 'V': a column of the layout's query (CONTEUDO names it);
-- 'U': the same, holding hexadecimal UTF-16 text; anything else: CONTEUDO is constant text.
CREATE TABLE norda_ven.layout_exp_campo (
    id_layout_exp_campo    numeric PRIMARY KEY DEFAULT nextval('norda_ven.sq_layout_exp_campo'),
    id_layout_exp          numeric REFERENCES norda_ven.layout_exp ON DELETE CASCADE,
    id_layout_exp_registro numeric NOT NULL REFERENCES norda_ven.layout_exp_registro ON DELETE CASCADE,
    ordem                  numeric NOT NULL,
    nome                   varchar(100),
    descricao              varchar(200),
    tipo                   varchar(1),
    tamanho                numeric,
    formato                varchar(100),
    prefixo                varchar(30),
    extensao               varchar(10),
    conteudo               varchar(4000),
    sql                    text,
    elimina_espaco_vazio   numeric(1),
    id_idioma              numeric,
    ativo                  numeric(1),
    novo_layout            numeric(1)
);
CREATE INDEX layout_exp_campo_registro ON norda_ven.layout_exp_campo (id_layout_exp_registro, ordem);

-- Stamps the layout's last use.
CREATE FUNCTION norda_ven.pkg_layout_exp_setar_data_utilizacao(p_id_layout_exp numeric) RETURNS void
LANGUAGE sql AS $$
    UPDATE norda_ven.layout_exp SET data_utilizacao = LOCALTIMESTAMP(0) WHERE id_layout_exp = p_id_layout_exp
$$;

-- Number text of a to_char model whose D and G stand for a decimal comma and a thousands
-- point whatever the server's locale: D and G become the fixed "." and "," and the
-- result's separators are swapped ("." and "," written as such stay as they are in a model
-- without D or G).
-- PL/pgSQL rather than SQL: a label's statement calls it with its parameters, where a SQL
-- function is not inlined and is planned again on each call.
CREATE FUNCTION norda_ven.to_char_nls(p_valor numeric, p_formato text) RETURNS text
LANGUAGE plpgsql IMMUTABLE AS $$
BEGIN
    RETURN CASE WHEN upper(p_formato) ~ '[DG]'
                THEN translate(to_char(p_valor, translate(p_formato, 'DdGg', '..,,')), '.,', ',.')
                ELSE to_char(p_valor, p_formato) END;
END $$;
