-- The demo plan's projects and activities, its actions' correlations
-- between the plan and the guidelines law, its evaluation at the year's end
-- and its revenue projection. The health program is marked in both laws
-- (correlated), the administration program only in the plan; a third action
-- of that program has no miscellaneous law, so it is not correlated; a
-- health action of the miscellaneous law is excluded in January. A
-- January opening run and a December run of the group write their files
-- clean: no check finds anything.

UPDATE PPA_PROGRAMA SET PPA = 'S', LDO = 'S' WHERE CODPROG = 1;
UPDATE PPA_PROGRAMA SET PPA = 'S', LDO = 'N' WHERE CODPROG = 2;

-- The actions' classification and the health action's code in the former
-- plan.
UPDATE PPA_ACOES SET PODER = '02', CATEGORIA = '3', FUNCAO = '10', SUBFUNCAO = '301', FONGRUPO = 1, FONCODIGO = 1059,
  ACAO2012_PR = 12, VERSAO2012_PR = 1 WHERE CODACAO = 2001;
UPDATE PPA_ACOES SET PODER = '02', CATEGORIA = '3', FUNCAO = '12', SUBFUNCAO = '361', PROJATIV = 2020, FONGRUPO = 1,
  FONCODIGO = 1 WHERE CODACAO = 2002;
INSERT INTO PPA_ACOES (CODACAO, CODLEI, EMPRESA, PODER, ORGAO, UNIDADE, CATEGORIA, FUNCAO,
  SUBFUNCAO, PROJATIV, FONGRUPO, FONCODIGO, CODPROG, TIPO_LANC, SEQ_ORDCRO_NCORR)
VALUES (2003, 1002, 1, '02', '02', '01', '3', '04', '122',
  2030, 1, 1, 2, 'NV', 1);
-- A health action of the miscellaneous law, excluded in January.
INSERT INTO PPA_ACOES (CODACAO, CODLEI, EMPRESA, PODER, ORGAO, UNIDADE, CATEGORIA, FUNCAO,
  SUBFUNCAO, PROJATIV, CODPROG, CODLEI_DIVERSAS, TIPO_LANC)
VALUES (2004, 1002, 1, '02', '03', '01', '3', '10', '301', 2001, 1,
  1030, 'NV');
INSERT INTO PPA_ACAOALT (CODALT, CODACAO, CODPROG, CODLEI, SITUACAO) VALUES (2, 2004, 1, 1020, 'EX');

INSERT INTO TABPROJATIV (PROJATIV, NOME, ENVIADO_TCE, UNIDADE) VALUES (2010, 'ATENÇÃO BÁSICA À SAÚDE', 'N', 'UN');
INSERT INTO TABPROJATIV (PROJATIV, NOME, ENVIADO_TCE, UNIDADE) VALUES (2020, 'MANUTENÇÃO DO TRANSPORTE ESCOLAR', NULL, 'UN');
INSERT INTO TABPROJATIV (PROJATIV, NOME, ENVIADO_TCE, UNIDADE) VALUES (2030, 'CAPACITAÇÃO DOS SERVIDORES', NULL, 'UN');
INSERT INTO TABACAO (PROJATIV, NOME) VALUES (2001, 'MANUTENÇÃO DA ATENÇÃO BÁSICA');

-- A commitment of March on the administration's budget line, carried over
-- from the school transport's classification, and its settlement: the
-- transport's realised expense.
INSERT INTO DESPES (PKEMP, NEMPG, DATAE, VADEM, FICHA, CODLO_ANT, CATEC_ANT, CFPRO_ANT, FRG, FRC)
VALUES (3, 1705, '2026-03-10', 20000.00, 1, '020201', '33903900', '12.361.0020.2020', 1, 1);
INSERT INTO VIEWLIQ (PKEMP, NUMSUB, VADEM) VALUES (3, 1, 15000.00);

-- December's realised goals of the actions and indicators.
INSERT INTO PPA_ACOES_EXEC (CODACAO, INDICEDEZ) VALUES (2002, 830);
INSERT INTO PPA_METAS_EXEC (CODMETA, INDICEDEZ) VALUES (3002, 1190);
INSERT INTO PPA_METAS_EXEC (CODMETA, INDICEDEZ) VALUES (3003, 845);

-- The miscellaneous law's health action, as set for the court: sent in
-- January as the first record of its law, of the nature of the plan's
-- health action on the same project is sent with.
UPDATE PPA_ACOES SET ENVIOTCE = '01', TIPOMOVTCE = 1, NATUREZA = 1 WHERE CODACAO = 2004;

-- The plan's revenue projection for the town hall's administration, and
-- the plan law found by its scope.
UPDATE TABEMPRESA SET ADM = '1' WHERE EMPRESA IN (1, 3);
UPDATE TABEMPRESA SET ADM = '2' WHERE EMPRESA = 2;
UPDATE PR_LEIATO SET ESCOPO = 'PPA' WHERE CODIGO = 1101;
INSERT INTO PPA_CADREC (CODIGO, CODRECEITA) VALUES (1, '1112.50.0.1.00.00.00.00');
INSERT INTO PPA_CADREC (CODIGO, CODRECEITA) VALUES (2, '9517.10.0.0.00.00.00.00');
INSERT INTO PPA_RECEITA (CODIGO, ADM, ANO1, ANO2, ANO3, ANO4) VALUES (1, '1', 1850000.00, 1940000.00, 2030000.00, 2120000.00);
INSERT INTO PPA_RECEITA (CODIGO, ADM, ANO1, ANO2, ANO3, ANO4) VALUES (2, '1', -410000.00, -425000.00, -440000.00, -455000.00);
