// The town hall's treasury in January, generated in proportion to the
// persons register (with the default 100,000 persons, a city of some
// 300,000 people):
//   bank accounts            1 per 200 persons (500), four details each (one
//                            per application code); one in ten opened in
//                            January, one in fifty closed in it, one in
//                            twenty an investment (ledger 3111), one in ten
//                            the health fund's (same court code); five
//                            statement balances each around the month
//   agencies                 1 per 2,000 persons (50)
//   bank entries of January  2 per 5 persons (40,000), each staged as the
//                            month's bank movement: half payment orders paid
//                            by cheque or transfer into the creditor's
//                            account (one commitment per two orders), 35%
//                            revenues collected, 10% transfers between the
//                            town hall's accounts, 5% transfers with the
//                            chamber (its share paid, its return received);
//                            nine in ten compensated by the bank (the rest
//                            are the month's open reconciliation items), one
//                            in 97 reversed
//   cash movements           1 per 20 persons (5,000), one in 100 reversed
//   creditors                1 per 50 persons (2,000), one bank account each,
//                            one in ten of them new this month (not yet
//                            numbered nor sent)
//   budget lines             expense 1 per 100 persons, revenue 1 per 500
// The findings, one row in `umComAchadoEm`: an account code with a letter,
// an agency without its city, a creditor account without city or state, an
// entry (and its open reconciliation item) without its document type, and
// the health fund without its treasurer's CPF (its accounts are one in ten).
#include "bench/Municipio.h"

#include "platform/db/Database.h"

#include <QVariantList>
#include <algorithm>

namespace {

// The agencies, the accounts with their details and their statement
// balances (the last one after the month, which the month's balance
// leaves out). An account code with a letter has no statement balance:
// the statements know the accounts by number.
const QString kContas = QStringLiteral(R"(
EXECUTE BLOCK (CONTAS INTEGER = ?, AGENCIAS INTEGER = ?, ACHADO INTEGER = ?, PREF INTEGER = ?,
               FUNDO INTEGER = ?)
AS
DECLARE I INTEGER = 1;
DECLARE K INTEGER;
DECLARE AG VARCHAR(10);
DECLARE CONTA VARCHAR(20);
DECLARE BALCO VARCHAR(19);
DECLARE ABERTURA DATE;
DECLARE INVESTIMENTO INTEGER;
BEGIN
  WHILE (I <= AGENCIAS) DO
  BEGIN
    INSERT INTO AGENCIA (AGENCIA, NOMEAGENCIA, CODCIDADE, UF)
    VALUES ((1000 + :I) || '-' || MOD(:I, 10), 'AGÊNCIA CENTRO ' || :I,
            IIF(:ACHADO > 0 AND MOD(:I, :ACHADO) = 0, NULL, 4125506), 'PR');
    I = I + 1;
  END
  I = 1;
  WHILE (I <= CONTAS) DO
  BEGIN
    K = 1 + MOD(I, AGENCIAS);
    AG = (1000 + K) || '-' || MOD(K, 10);
    CONTA = 10000 + I;
    IF (ACHADO > 0 AND MOD(I, ACHADO) = 0) THEN
      CONTA = CONTA || 'A';
    INVESTIMENTO = IIF(MOD(I, 20) = 0, 1, 0);
    BALCO = IIF(INVESTIMENTO = 1, '311110101', '1111102' || LPAD(MOD(I, 100), 2, '0'));
    ABERTURA = IIF(MOD(I, 10) = 1, DATE '2026-01-02' + MOD(I / 10, 28), DATE '2015-01-01' + MOD(I * 37, 3650));
    INSERT INTO DESCON (CONTA, EMPRESA, BANCO, AGENCIA, CONTAC, BALCO, DTLAN, DATA_ENCERRA,
                        NOME_COMPLETO, RECUR, ENVIADO_TCE)
    VALUES (:CONTA, IIF(MOD(:I, 10) = 5, :FUNDO, :PREF),
            CASE MOD(:I, 3) WHEN 0 THEN '1' WHEN 1 THEN '104' ELSE '237' END, :AG,
            MOD(:I * 7919, 1000000) || '-' || MOD(:I, 10), :BALCO, :ABERTURA,
            IIF(MOD(:I, 50) = 25, DATE '2026-01-05' + MOD(:I, 25), NULL),
            'CONTA MOVIMENTO ' || :I || ' - MANUTENÇÃO E DESENVOLVIMENTO', 'CONTA ' || :I,
            IIF(:ABERTURA < DATE '2026-01-01', 'S', NULL));
    K = 1;
    WHILE (K <= 4) DO
    BEGIN
      INSERT INTO DESCON_DETALHE (CONTA, CONTAD, VINCODIGO, BALCO_DRAV, BALCO_TCE)
      VALUES (:CONTA, (:I - 1) * 4 + :K, CASE :K WHEN 1 THEN 1 WHEN 2 THEN 101 WHEN 3 THEN 102 ELSE 110 END,
              :BALCO, IIF(:INVESTIMENTO = 1, '1111150', '1111119') || LPAD(:K, 2, '0') || '0000000000');
      K = K + 1;
    END
    IF (POSITION('A' IN CONTA) = 0) THEN
    BEGIN
      K = 0;
      WHILE (K <= 5) DO
      BEGIN
        INSERT INTO CONTABANCO_SALDO (CONTA, GRUPO, DATA, SALDO)
        VALUES (10000 + :I, 5, DATE '2025-12-31' + 7 * :K + IIF(:K > 0, 2, 0),
                (MOD(:I * 7919 + :K * 104729, 5000000) - 500000) / 100.00);
        K = K + 1;
      END
    END
    I = I + 1;
  END
END)");

// The month's bank entries with what each comes from, its staged movement,
// its open reconciliation item when the bank has not compensated it, and
// its reversal. An entry's account code is made as the accounts' block
// made it (the product keys no account, so there is nothing to look it up
// by); its detail's court account is read back from the details.
const QString kLancamentos = QStringLiteral(R"(
EXECUTE BLOCK (N INTEGER = ?, CONTAS INTEGER = ?, ACHADO INTEGER = ?, IDPESSOA INTEGER = ?, PREF INTEGER = ?,
               CAMARA INTEGER = ?, R0 INTEGER = ?, Q0 INTEGER = ?, O0 INTEGER = ?,
               P0 INTEGER = ?, F0 INTEGER = ?, FICHAS INTEGER = ?, CR0 INTEGER = ?, RC0 INTEGER = ?,
               RF0 INTEGER = ?, RECEITAS INTEGER = ?, T0 INTEGER = ?, TE0 INTEGER = ?, D0 INTEGER = ?,
               CREDORES INTEGER = ?)
AS
DECLARE J INTEGER = 1;
DECLARE A INTEGER;
DECLARE A2 INTEGER;
DECLARE C INTEGER;
DECLARE G INTEGER;
DECLARE CONTAD INTEGER;
DECLARE CONTA VARCHAR(20);
DECLARE CONTA2 VARCHAR(20);
DECLARE BALCO_TCE VARCHAR(19);
DECLARE V NUMERIC(18,2);
DECLARE DTLAN DATE;
DECLARE COMPENSADO DATE;
DECLARE ENTRA INTEGER;
DECLARE ACHOU INTEGER;
DECLARE TIPODOC VARCHAR(2);
DECLARE DOC VARCHAR(20);
DECLARE NOME VARCHAR(150);
DECLARE TIPOOPER VARCHAR(2);
DECLARE BANCO VARCHAR(10);
DECLARE AGENCIA VARCHAR(10);
DECLARE CCRED VARCHAR(20);
DECLARE NTRANSF INTEGER;
DECLARE ORDCRE INTEGER;
DECLARE CHEQORD INTEGER;
DECLARE EST INTEGER = 0;
DECLARE PEND INTEGER = 0;
BEGIN
  WHILE (J <= FICHAS) DO
  BEGIN
    INSERT INTO DESDIS (FICHA, EMPRESA, BALCO_TCE)
    VALUES (:F0 + :J, :PREF, '3319039' || LPAD(MOD(:J, 99) + 1, 2, '0') || '0000000000');
    J = J + 1;
  END
  J = 1;
  WHILE (J <= RECEITAS) DO
  BEGIN
    INSERT INTO RECDIS (FICHA, CODRE, EMPRESA, BALCO_TCE)
    VALUES (:RF0 + :J, '1112500' || LPAD(MOD(:J, 99) + 1, 2, '0'), :PREF,
            '4112101' || LPAD(MOD(:J, 99) + 1, 2, '0') || '0000000000');
    J = J + 1;
  END
  J = 1;
  WHILE (J <= N) DO
  BEGIN
    A = 1 + MOD(J, CONTAS);
    CONTAD = (A - 1) * 4 + 1 + MOD(J / CONTAS, 4);
    CONTA = 10000 + A;
    IF (ACHADO > 0 AND MOD(A, ACHADO) = 0) THEN
      CONTA = CONTA || 'A';
    SELECT BALCO_TCE FROM DESCON_DETALHE WHERE CONTA = :CONTA AND CONTAD = :CONTAD INTO :BALCO_TCE;
    G = MOD(J, 20);
    V = (MOD(J * 7919, 500000) + 100) / 100.00;
    DTLAN = DATE '2026-01-01' + MOD(J, 30);
    COMPENSADO = IIF(MOD(J, 10) = 9, NULL, DTLAN + MOD(J, 3));
    ACHOU = IIF(ACHADO > 0 AND MOD(J / 20, ACHADO) = 0, 1, 0);
    NTRANSF = NULL;
    ORDCRE = NULL;
    CHEQORD = NULL;
    C = MOD(J / 2, CREDORES);
    IF (G < 10) THEN
    BEGIN
      ENTRA = 0;
      TIPOOPER = '9';
      TIPODOC = CASE MOD(J, 3) WHEN 0 THEN '1' WHEN 1 THEN '2' ELSE '5' END;
      DOC = IIF(MOD(J, 3) = 0, LPAD(J, 6, '0'), 'OB ' || J);
      NOME = 'PAGAMENTO DA ORDEM ' || (O0 + J);
      SELECT BANCO, AGENCIA, CONTA FROM DESFOR_BANCO WHERE CODIF = :D0 + :C + 1 INTO :BANCO, :AGENCIA, :CCRED;
      IF (MOD(J, 2) = 0) THEN
        INSERT INTO DESPES (PKEMP, FICHA, CODIF)
        VALUES (:P0 + :J / 2 + 1, :F0 + 1 + MOD(:J / 2, :FICHAS), :D0 + :C + 1);
      INSERT INTO ORDPAG (ORDPG, CODIF) VALUES (:O0 + :J, :D0 + :C + 1);
      INSERT INTO SUBORD (ORDPG, PKEMP) VALUES (:O0 + :J, :P0 + :J / 2 + 1);
      CHEQORD = Q0 + J;
      INSERT INTO CHEQORD (CHEQORD, ORDPG, CONTA, CHEQN, VALOR, TIPODOCFINAN, DESFOR_BANCO, DESFOR_AGENCIA, DESFOR_CONTA)
      VALUES (:CHEQORD, :O0 + :J, :CONTA, :DOC, :V, IIF(:ACHOU = 1, NULL, :TIPODOC), :BANCO, :AGENCIA, :CCRED);
    END
    ELSE IF (G < 17) THEN
    BEGIN
      ENTRA = 1;
      TIPOOPER = '1';
      TIPODOC = '10';
      DOC = J;
      NOME = 'RECEITA ARRECADADA - GUIA ' || J;
      ORDCRE = CR0 + J;
      INSERT INTO ORDCRE (ORDCRE) VALUES (:ORDCRE);
      INSERT INTO RECEIT (ORDCRE, NLANC, FICHA, DTLAN, VAREC, TIPODOCFINAN)
      VALUES (:ORDCRE, :RC0 + :J, :RF0 + 1 + MOD(:J, :RECEITAS), :DTLAN, :V, IIF(:ACHOU = 1, NULL, :TIPODOC));
    END
    ELSE IF (G < 19) THEN
    BEGIN
      ENTRA = 0;
      TIPOOPER = '5';
      TIPODOC = '5';
      DOC = 'TED ' || J;
      NOME = 'TRANSFERÊNCIA ENTRE CONTAS';
      A2 = 1 + MOD(A, CONTAS);
      CONTA2 = 10000 + A2;
      IF (ACHADO > 0 AND MOD(A2, ACHADO) = 0) THEN
        CONTA2 = CONTA2 || 'A';
      NTRANSF = T0 + J;
      INSERT INTO TRANSFERENCIA (NTRANSF, CONTADESTINO, CONTADDESTINO, CHEQN, TIPODOCFINAN)
      VALUES (:NTRANSF, :CONTA2, (:A2 - 1) * 4 + 1, :DOC, IIF(:ACHOU = 1, NULL, :TIPODOC));
    END
    ELSE IF (MOD(J, 40) = 19) THEN
    BEGIN
      ENTRA = 1;
      TIPOOPER = '7';
      TIPODOC = '13';
      DOC = 'CH ' || J;
      NOME = 'DEVOLUÇÃO DE DUODÉCIMO DA CÂMARA';
      INSERT INTO TRANSFENTIDADE (TRANSFENTIDADE, ENTIDADEORIGEM, ENTIDADEDESTINO, CHEQUE, TIPODOCFINAN)
      VALUES (:TE0 + :J, :CAMARA, :PREF, :DOC, IIF(:ACHOU = 1, NULL, :TIPODOC));
      ORDCRE = CR0 + J;
      INSERT INTO ORDCRE (ORDCRE, TRANSFENTIDADE) VALUES (:ORDCRE, :TE0 + :J);
    END
    ELSE
    BEGIN
      ENTRA = 0;
      TIPOOPER = '8';
      TIPODOC = '3';
      DOC = 'DUOD ' || J;
      NOME = 'REPASSE DO DUODÉCIMO À CÂMARA';
      INSERT INTO TRANSFENTIDADE (TRANSFENTIDADE, ENTIDADEORIGEM, ENTIDADEDESTINO, TIPODOCFINAN)
      VALUES (:TE0 + :J, :PREF, :CAMARA, IIF(:ACHOU = 1, NULL, :TIPODOC));
      INSERT INTO DESPES (PKEMP, FICHA, TRANSFENTIDADE)
      VALUES (:P0 + :J / 2 + 1, :F0 + 1 + MOD(:J / 2, :FICHAS), :TE0 + :J);
      INSERT INTO SUBORD (ORDPG, PKEMP) VALUES (:O0 + :J, :P0 + :J / 2 + 1);
      CHEQORD = Q0 + J;
      INSERT INTO CHEQORD (CHEQORD, ORDPG, CONTA, CHEQN, VALOR, TIPODOCFINAN)
      VALUES (:CHEQORD, :O0 + :J, :CONTA, :DOC, :V, IIF(:ACHOU = 1, NULL, :TIPODOC));
    END
    INSERT INTO ORDCAI (REG, CONTA, CONTAD, NOME, DTLAN, DTCONCILIA, DEBIT, CREDI, NTRANSF, ORDCRE, CHEQORD)
    VALUES (:R0 + :J, :CONTA, :CONTAD, :NOME, :DTLAN, :COMPENSADO, IIF(:ENTRA = 1, :V, 0), IIF(:ENTRA = 1, 0, :V),
            :NTRANSF, :ORDCRE, :CHEQORD);
    INSERT INTO PR_MOVIMENTODIARIOBANCO (IDPESSOA, MES, ANO, CODIGO, CONTA, CONTAD, BALCO_TCE, DTLAN, TIPOOPER,
                                         CREDI, DEBIT, DESCONTO, ORDCAIREG)
    VALUES (:IDPESSOA, '01', 2026, :J, :CONTA, :CONTAD, :BALCO_TCE, :DTLAN, :TIPOOPER, IIF(:ENTRA = 1, 0, :V),
            IIF(:ENTRA = 1, :V, 0), 'N', :R0 + :J);
    IF (COMPENSADO IS NULL) THEN
    BEGIN
      PEND = PEND + 1;
      INSERT INTO ORVANDEL_CONCILIACAO (IDPESSOA, MES, EXERC, SEQ, CONTA, TIPO, DATAOPERACAO, TIPODOCFINAN, CHEQN,
                                        SEQ_CONTABANC, VALOR, DESCRICAO)
      VALUES (:IDPESSOA, '01', 2026, :PEND, 10000 + :A, IIF(:ENTRA = 1, 3, 1), :DTLAN,
              IIF(:ACHOU = 1, NULL, :TIPODOC), :DOC, :J, :V, :NOME);
    END
    IF (MOD(J, 97) = 5) THEN
    BEGIN
      EST = EST + 1;
      INSERT INTO ORDCAI (REG, CONTA, CONTAD, NOME, DTLAN, DTCONCILIA, DEBIT, CREDI)
      VALUES (:R0 + :N + :EST, :CONTA, :CONTAD, 'ESTORNO - ' || :NOME, :DTLAN + 1, :DTLAN + 1,
              IIF(:ENTRA = 1, -:V, 0), IIF(:ENTRA = 1, 0, -:V));
      INSERT INTO PR_MOVIMENTODIARIOBANCOEST (IDPESSOA, MES, ANO, CODIGO, CODORIG, ANOORIG, DTLAN, CREDI, DEBIT,
                                              MOTIVO, ORDCAIREG, ORDCAIREG_ORIG)
      VALUES (:IDPESSOA, '01', 2026, :EST, :J, 2026, :DTLAN + 1, IIF(:ENTRA = 1, 0, -:V), IIF(:ENTRA = 1, -:V, 0),
              'LANÇAMENTO EM DUPLICIDADE', :R0 + :N + :EST, :R0 + :J);
    END
    J = J + 1;
  END
END)");

// The month's cash movements and their reversals; one in five moves money
// with the chamber.
const QString kCaixa = QStringLiteral(R"(
EXECUTE BLOCK (N INTEGER = ?, IDPESSOA INTEGER = ?, CAMARA VARCHAR(7) = ?)
AS
DECLARE I INTEGER = 1;
DECLARE EST INTEGER = 0;
DECLARE V NUMERIC(18,2);
DECLARE ENTRA INTEGER;
DECLARE DTLAN DATE;
BEGIN
  WHILE (I <= N) DO
  BEGIN
    V = (MOD(I * 104729, 200000) + 50) / 100.00;
    ENTRA = IIF(MOD(I, 3) = 0, 0, 1);
    DTLAN = DATE '2026-01-01' + MOD(I, 30);
    INSERT INTO PR_MOVIMENTODIARIOCAIXA (IDPESSOA, MES, ANO, CODIGO, BALCO_TCE, ANOAPLIC, VINCODIGO, DTLAN, TIPOOPER,
                                         TIPODOCFINAN, NUMDOC, DTDOC, IDPESSOA_CONTRA, CREDI, DEBIT,
                                         BALCO_TCE_CONTRA, CONTACREDOR)
    VALUES (:IDPESSOA, '01', 2026, :I, '1111101010000000000', 2026,
            CASE MOD(:I, 4) WHEN 0 THEN 1 WHEN 1 THEN 101 WHEN 2 THEN 102 ELSE 110 END, :DTLAN,
            IIF(:ENTRA = 1, ' 1', ' 9'), '1', 'REC ' || :I, :DTLAN, IIF(MOD(:I, 5) = 0, :CAMARA, '0'),
            IIF(:ENTRA = 1, 0, :V), IIF(:ENTRA = 1, :V, 0),
            IIF(MOD(:I, 5) = 0, '4511202010000000000', CAST('0' AS VARCHAR(19))),
            IIF(MOD(:I, 7) = 0, MOD(:I, 900) + 1, NULL));
    IF (MOD(I, 100) = 50) THEN
    BEGIN
      EST = EST + 1;
      INSERT INTO PR_MOVIMENTODIARIOCAIXAEST (IDPESSOA, MES, ANO, CODIGO, CODORIG, ANOORIG, DTLAN, CREDI, DEBIT,
                                              MOTIVO)
      VALUES (:IDPESSOA, '01', 2026, :EST, :I, 2026, :DTLAN + 1, IIF(:ENTRA = 1, 0, -:V), IIF(:ENTRA = 1, -:V, 0),
              'VALOR LANÇADO A MAIOR');
    END
    I = I + 1;
  END
END)");

// A block's parameters are known once the database prepared it: they are
// bound by position after that.
void executaBloco(db::Connection &c, const QString &bloco, const QVariantList &valores)
{
    db::Statement s(c, bloco);
    s.isSelect();
    s.bindAll(valores);
    s.Execute();
}

class Tesouraria {
public:
    Tesouraria(db::Connection &c, const TamanhoMunicipio &t) : c_(c), t_(t) {}

    void tudo()
    {
        entidades();
        credores();
        executaBloco(c_, kContas, QVariantList{contas(), agencias(), t_.umComAchadoEm, prefeitura_, fundo_});
        executaBloco(c_, kLancamentos,
                   QVariantList{lancamentos(), contas(), t_.umComAchadoEm, idPessoa(),
                                prefeitura_, camara_, proximo("ORDCAI", "REG"),
                                proximo("CHEQORD", "CHEQORD"), proximo("ORDPAG", "ORDPG"), proximo("DESPES", "PKEMP"),
                                proximo("DESDIS", "FICHA"), parte(100, 5), proximo("ORDCRE", "ORDCRE"),
                                proximo("RECEIT", "NLANC"), proximo("RECDIS", "FICHA"), parte(500, 3),
                                proximo("TRANSFERENCIA", "NTRANSF"), proximo("TRANSFENTIDADE", "TRANSFENTIDADE"),
                                primeiroCredor_, credores_});
        executaBloco(c_, kCaixa, QVariantList{parte(20, 20), idPessoa(), QString::fromLatin1(kIdPessoaCamara)});
    }

private:
    // The chamber, another entity of the court, which the town hall pays its
    // monthly share to.
    static constexpr const char *kIdPessoaCamara = "4126";

    // The staged rows keep the court code as a number.
    static int idPessoa() { return QString::fromLatin1(kIdPessoaMunicipio).toInt(); }
    bool comAchado(int i) const { return t_.umComAchadoEm > 0 && i % t_.umComAchadoEm == 0; }
    int parte(int divisor, int minimo) const { return std::max(minimo, t_.pessoas / divisor); }
    int contas() const { return parte(200, 10); }
    int agencias() const { return parte(2000, 3); }
    int lancamentos() const { return std::max(100, t_.pessoas / 5 * 2); }

    // The keys before the generator's own: the rows already there (another
    // module's) keep theirs. The names are this file's own.
    int proximo(const char *tabela, const char *chave)
    {
        return c_.selectValue(QStringLiteral("SELECT COALESCE(MAX(%1), 0) FROM %2")
                                  .arg(QLatin1String(chave), QLatin1String(tabela)))
            .toInt();
    }

    // The town hall with its treasurer; the health fund, under the town
    // hall's court code; the chamber.
    void entidades()
    {
        prefeitura_ = c_.selectValue("SELECT MIN(EMPRESA) FROM TABEMPRESA WHERE CODAUDESP = ?",
                                     {QString::fromLatin1(kIdPessoaMunicipio)})
                          .toInt();
        c_.ExecSQL("UPDATE TABEMPRESA SET CPF_TESOU = ?, INIMANDATO_TESOU = 2025 WHERE EMPRESA = ?",
                   {cpf(850001), prefeitura_});
        const int e0 = proximo("TABEMPRESA", "EMPRESA");
        fundo_ = e0 + 1;
        camara_ = e0 + 2;
        db::Statement e(c_, "INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, CODAUDESP, CGC, PODER, CPF_TESOU, "
                            "INIMANDATO_TESOU) VALUES (?, ?, ?, ?, ?, ?, ?, 2025)");
        e.bindAll({fundo_, QStringLiteral("FUNDO MUNICIPAL DE SAÚDE DE SÃO BENTO"), QStringLiteral("3"),
                   QString::fromLatin1(kIdPessoaMunicipio), cnpj(4600001), QStringLiteral("02"),
                   t_.umComAchadoEm > 0 ? QVariant() : QVariant(cpf(850002))});
        e.Execute();
        e.bindAll({camara_, QStringLiteral("CÂMARA MUNICIPAL DE SÃO BENTO"), QStringLiteral("2"),
                   QString::fromLatin1(kIdPessoaCamara), cnpj(4600002), QStringLiteral("01"), cpf(850003)});
        e.Execute();
    }

    // Creditors with a bank account each; the last tenth's accounts are new
    // this month, neither numbered nor sent. A finding: a new account
    // without its city or its state.
    void credores()
    {
        credores_ = parte(50, 10);
        primeiroCredor_ = proximo("DESFOR", "CODIF");
        const int seq = proximo("DESFOR_BANCO", "SEQ_ORDCRO");
        db::Statement d(c_, "INSERT INTO DESFOR (CODIF, NOME, CODTIP, INSMF) VALUES (?, ?, ?, ?)");
        db::Statement b(c_, "INSERT INTO DESFOR_BANCO (CODIF, BANCO, AGENCIA, CONTA, UF, CODCIDADE, "
                            "SEQ_ORDCRO, ENVIADO_TCE) VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
        const int antigos = credores_ - credores_ / 10;
        for (int k = 1; k <= credores_; ++k) {
            const bool empresa = k % 3 != 0;
            d.bindAll({primeiroCredor_ + k,
                       empresa ? QStringLiteral("CONSTRUTORA E SERVIÇOS %1 LTDA").arg(k)
                               : QStringLiteral("PRESTADOR DE SERVIÇOS %1").arg(k),
                       empresa ? 1 : 2, empresa ? cnpj(600000 + k) : cpf(600000 + k)});
            d.Execute();
            const bool novo = k > antigos;
            const bool semCidade = comAchado(k) && k / std::max(1, t_.umComAchadoEm) % 2 == 0;
            const bool semUf = comAchado(k) && !semCidade;
            b.bindAll({primeiroCredor_ + k, k % 2 ? QStringLiteral("1") : QStringLiteral("104"),
                       QStringLiteral("%1-%2").arg(100 + k % 900, 4, 10, QLatin1Char('0')).arg(k % 10),
                       QStringLiteral("%1-%2").arg(20000 + k * 13).arg(k % 10),
                       semUf ? QVariant() : QVariant(QStringLiteral("PR")), semCidade ? QVariant() : QVariant(4125506),
                       novo ? QVariant() : QVariant(seq + k), novo ? QVariant() : QVariant(QStringLiteral("S"))});
            b.Execute();
        }
    }

    db::Connection &c_;
    const TamanhoMunicipio &t_;
    int prefeitura_ = 1, fundo_ = 0, camara_ = 0;
    int primeiroCredor_ = 0, credores_ = 0;
};

}  // namespace

bool geraTesouraria(const QString &fdb, const TamanhoMunicipio &t)
{
    return emTransacao(fdb, [&t](db::Connection &c) { Tesouraria(c, t).tudo(); });
}
