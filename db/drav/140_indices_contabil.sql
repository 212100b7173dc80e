-- What the accounting module's layouts look up row by row: a restitutable
-- deposit's revenue entry by its number, a per diem's settlement by the
-- advance request it pays, and a revenue entry's code (and its origin) by
-- the code. Without an index each row of a large month reads the whole
-- table. Made only where no index on the column is there already.
SET TERM ^ ;
EXECUTE BLOCK AS
BEGIN
  IF (NOT EXISTS (SELECT 1 FROM RDB$INDICES I JOIN RDB$INDEX_SEGMENTS S ON S.RDB$INDEX_NAME = I.RDB$INDEX_NAME
                  WHERE I.RDB$RELATION_NAME = 'RECEIT' AND S.RDB$FIELD_NAME = 'NLANC'
                  AND S.RDB$FIELD_POSITION = 0)) THEN
    EXECUTE STATEMENT 'CREATE INDEX IDX_RECEIT_NLANC ON RECEIT (NLANC)';
  IF (NOT EXISTS (SELECT 1 FROM RDB$INDICES I JOIN RDB$INDEX_SEGMENTS S ON S.RDB$INDEX_NAME = I.RDB$INDEX_NAME
                  WHERE I.RDB$RELATION_NAME = 'VIEWLIQ' AND S.RDB$FIELD_NAME = 'IDSOLIC'
                  AND S.RDB$FIELD_POSITION = 0)) THEN
    EXECUTE STATEMENT 'CREATE INDEX IDX_VIEWLIQ_IDSOLIC ON VIEWLIQ (IDSOLIC)';
  IF (NOT EXISTS (SELECT 1 FROM RDB$INDICES I JOIN RDB$INDEX_SEGMENTS S ON S.RDB$INDEX_NAME = I.RDB$INDEX_NAME
                  WHERE I.RDB$RELATION_NAME = 'RECTAB' AND S.RDB$FIELD_NAME = 'CODRE'
                  AND S.RDB$FIELD_POSITION = 0)) THEN
    EXECUTE STATEMENT 'CREATE INDEX IDX_RECTAB_CODRE ON RECTAB (CODRE)';
END^
SET TERM ; ^
