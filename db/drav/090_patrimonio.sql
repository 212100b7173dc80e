-- The assets module: asset types with their court detail code, the assets,
-- their movements (a write-off is a movement of type 'B'), the write-off
-- reasons, the sectors and departments that place an asset in an entity,
-- and the vehicles.

-- The court detail code is an integer, as the relation form keeps it; a
-- NULL one is what the asset type scan reports. DESCRICAO_TIP is 60
-- characters.
CREATE TABLE PT_CADTIP (
  CODIGO_TIP INTEGER NOT NULL,
  DESCRICAO_TIP VARCHAR(60),
  CODIGO_TCE_TIP INTEGER,
  CONSTRAINT PK_PT_CADTIP PRIMARY KEY (CODIGO_TIP)
);

CREATE TABLE PT_CADPATD (
  CODIGO_DES INTEGER NOT NULL,
  EMPRESA_DES INTEGER,
  CONSTRAINT PK_PT_CADPATD PRIMARY KEY (CODIGO_DES)
);

CREATE TABLE PT_CADPATS (
  CODIGO_SET INTEGER NOT NULL,
  CODIGO_DES_SET INTEGER,
  CONSTRAINT PK_PT_CADPATS PRIMARY KEY (CODIGO_SET)
);

-- ORIG_PAT: 'O' and 'E' are assets of others held by the entity. The
-- court sequence SEQ_TCE is a text in the product (its width is not given:
-- 20 here), so the layouts order assets by it as text. CODIGO_CPL_PAT is
-- the asset's accounting plan account (up to 21 characters). The
-- acquisition date DATAE_PAT is a date and time in the product.
CREATE TABLE PT_CADPAT (
  CODIGO_PAT INTEGER NOT NULL,
  SEQ_TCE VARCHAR(20),
  EMPRESA_PAT INTEGER,
  DISCR_PAT VARCHAR(255),
  DATAE_PAT TIMESTAMP,
  CODIGO_GRU_PAT INTEGER,
  CHAPA_PAT VARCHAR(6),
  CODIGO_CPL_PAT VARCHAR(21),
  ORIG_PAT VARCHAR(1),
  CODIGO_TIP_PAT INTEGER,
  CODIGO_SET_ATU_PAT INTEGER,
  CONSTRAINT PK_PT_CADPAT PRIMARY KEY (CODIGO_PAT)
);

CREATE TABLE PT_CADBAI (
  CODIGO_BAI INTEGER NOT NULL,
  DESCRICAO_BAI VARCHAR(250),
  CONSTRAINT PK_PT_CADBAI PRIMARY KEY (CODIGO_BAI)
);

CREATE TABLE PT_MOVBEM (
  CODIGO_PAT_MOV INTEGER,
  TIPO_MOV VARCHAR(1),
  DATA_MOV DATE,
  VALOR_MOV NUMERIC(18,2),
  CODIGO_BAI_MOV INTEGER
);

-- COMBUSTIVEL: 'G' petrol, 'A' ethanol, 'D' diesel, 'F' flex.
CREATE TABLE VEICULO (
  CODIGO_BEM_PAR INTEGER,
  ANO INTEGER,
  RENAVAM VARCHAR(20),
  PLACA VARCHAR(12),
  MODELO VARCHAR(100),
  FIPE_CODMODELO VARCHAR(12),
  COMBUSTIVEL VARCHAR(1)
);

-- The fleet's fuel, as the internal control module reads it: the
-- requisitions of the stores (SAID 'S' an exit, paid out on DTPAG) and
-- their items, each naming the vehicle (PLACA) it fuelled and the reading
-- of its meter (KM); the products' kind (TIPOPRO 'C' fuel) and fuel kind
-- (TIPOCOMB 'G' petrol, 'A' ethanol, 'D' diesel, 'F' flex); the stock
-- movements the stores' balance procedure sums.
ALTER TABLE VEICULO ADD HORIMETRO VARCHAR(1), ADD KMINICIAL VARCHAR(10), ADD BAIXADO VARCHAR(1);
ALTER TABLE CADEST ADD TIPOPRO VARCHAR(1), ADD TIPOCOMB VARCHAR(1);

CREATE TABLE REQUI (
  REQUI INTEGER NOT NULL,
  SAID VARCHAR(1),
  COMP VARCHAR(1),
  DTPAG DATE,
  CONSTRAINT PK_REQUI PRIMARY KEY (REQUI)
);

CREATE TABLE ICADREQ (
  REQUI INTEGER NOT NULL,
  CADPRO VARCHAR(20),
  PLACA VARCHAR(12),
  KM INTEGER,
  QUAN2 NUMERIC(18,3)
);

-- Entries positive, exits negative.
CREATE TABLE MOVEST (
  CODIGO INTEGER NOT NULL,
  EMPRESA INTEGER,
  CADPRO VARCHAR(20),
  DATA DATE,
  QUANTIDADE NUMERIC(18,3),
  CONSTRAINT PK_MOVEST PRIMARY KEY (CODIGO)
);

SET TERM ^ ;

-- The stores' balance of each product whose code fits the pattern: before
-- the period and at its end.
CREATE PROCEDURE BALANCETE_COMPRAS (EMPRESA INTEGER, DATAINI DATE, DATAFIM DATE, MASCARA VARCHAR(20))
RETURNS (PRODUTO VARCHAR(20), SALDO_ANTERIOR NUMERIC(18,3), SALDO_ATUAL NUMERIC(18,3))
AS
BEGIN
  FOR SELECT M.CADPRO, SUM(CASE WHEN M.DATA < :DATAINI THEN M.QUANTIDADE ELSE 0 END), SUM(M.QUANTIDADE)
        FROM MOVEST M
       WHERE M.EMPRESA = :EMPRESA AND M.DATA <= :DATAFIM AND M.CADPRO LIKE :MASCARA
       GROUP BY M.CADPRO
       ORDER BY M.CADPRO
        INTO :PRODUTO, :SALDO_ANTERIOR, :SALDO_ATUAL
  DO SUSPEND;
END^

SET TERM ; ^
