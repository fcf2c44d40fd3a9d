-- Demo plant: the company. psql variables: operator, operator2, supervisor.
INSERT INTO norda_fis.empresa (codigo_empresa, razao_social, sif)
VALUES (1, 'Frigorífico Demonstração Ltda', '1234');
INSERT INTO norda.config_norda (id_config_norda, versao_controle_estoque) VALUES (1, 1);
