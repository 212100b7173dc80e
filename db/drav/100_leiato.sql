-- What the laws and acts register reads of the accounting registers that
-- cite a law or act: its number, its date and the date it was published.
ALTER TABLE TABAUTORIZADOR ADD DTPORT DATE;
ALTER TABLE PARAMORC ADD DTLEI DATE, ADD DTPUBLICACAO DATE;
-- LEI the plan law's number, DTPUBL its publication.
ALTER TABLE PPA_CADASTRO ADD LEI VARCHAR(20), ADD DTLEI DATE, ADD DTPUBL DATE;
-- A decree opening credits: LEI the authorising law, DECRETONUM the
-- decree's own number, DECRETOTIPO 'P' when the act is an ordinance.
ALTER TABLE CADDECRETO ADD DECRETONUM VARCHAR(20), ADD DECRETOTIPO VARCHAR(1), ADD DTLEI DATE, ADD DATAPUB DATE;
-- The acts kept by the miscellaneous laws register: TIPO_ANEXO the kind of
-- document, ANOFIM always "0000" (MODULO, the court's scope code, comes
-- with the sequence update's schema).
ALTER TABLE CAD_LEISDIVERSAS ADD LEI VARCHAR(12), ADD DTLEI DATE, ADD ANOLEI VARCHAR(4), ADD DTPUB DATE,
  ADD ANOFIM VARCHAR(4), ADD DTENVIO DATE, ADD DTAPROV DATE, ADD VEICPUB VARCHAR(50), ADD JUSTIFICA BLOB SUB_TYPE TEXT,
  ADD DESCR_ANEXO VARCHAR(255), ADD TIPO_ANEXO INTEGER;
-- The act that appointed a committee: TIPO P permanent, E special, S a
-- designated servant, L an auctioneer, G a bid conductor.
ALTER TABLE COMISSAO ADD PORTARIA VARCHAR(20), ADD TIPO VARCHAR(1), ADD DATA DATE, ADD DTPUBLIC_ATODESIG DATE;
-- The law that made the organ official, and its write-off's reason.
ALTER TABLE PR_ORGAOOFICIAL ADD LEI INTEGER, ADD DTLEI TIMESTAMP, ADD ANOLEI VARCHAR(4), ADD MOTIVOBAIXA VARCHAR(250),
  ADD PROCLIC VARCHAR(9);

-- Documents the accounting product attaches to a register's row: TIPO the
-- register ('4' a miscellaneous law, under CHAVE '9999/99'), NUMERO the
-- row's code.
CREATE TABLE DOCUMENTOS_RTF (
  TIPO VARCHAR(2),
  CHAVE VARCHAR(20),
  NUMERO VARCHAR(20)
);
