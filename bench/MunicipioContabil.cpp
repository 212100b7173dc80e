// The accounting module's tables of the generated municipality: January of
// the working year 2026, filled by set-based statements (a series run on the
// server, or a select over what is already there) so that a town of any
// size is generated in seconds.
//
// Per 100,000 persons (a large municipality), in proportion to its size:
//   budget: 1,000 expense budget lines and 100 lines of payables carried
//     over; 200 revenue codes on 500 revenue lines;
//   5,000 creditors, taken from the persons register;
//   30,000 commitments in January, one in 20 reversed in part; 2,000
//     payables carried over from 2025, one in ten cancelled in part;
//   the settlements of four commitments in five (24,000) and of half the
//     payables carried over, one in 25 reversed in part; an invoice for half
//     of them, another fiscal document for a quarter, the rest (the
//     payroll's: a quarter of the commitments) without one;
//     an item for each settlement with an invoice;
//   payments of nine settlements in ten, a withholding for one in ten (held
//     as a restitutable deposit), one payment in 100 reversed;
//   50,000 revenue entries (one in 50 a reversal, the deduction lines' own);
//   a chart of 5,000 accounts, one in ten new this month; 120,000 journal
//     lines (four for each commitment);
//   200 tenders and 500 contracts commitments name (one commitment in five
//     and in ten); 100 agreements, a quarter signed in January, one
//     commitment in 50 paid from one; 400 per diems; 20 funded debts with
//     their instalment and update of the month; 500 realizable movements;
//     a dozen financial transfers.
// One row in `umComAchadoEm` of the commitments' budget lines (a unit
// without an authoriser), the settlements (a user without a CPF), the
// invoices (series type 99 without a series), the items (no unit of
// measure) and the journal lines (an event missing from the court plan)
// breaks a rule; the creditors carry the persons register's own findings.
#include "bench/Municipio.h"

#include "platform/db/Database.h"

#include <algorithm>

namespace {

class GeradorContabil {
public:
    GeradorContabil(db::Connection &c, const TamanhoMunicipio &t)
        : c_(c), achadoEm_(t.umComAchadoEm), linhas_(parte(t, 100, 20)), linhasRestos_(parte(t, 1000, 4)),
          credores_(parte(t, 20, 20)), empenhos_(std::max(30, t.pessoas / 10 * 3)), restos_(parte(t, 50, 10)),
          licitacoes_(parte(t, 500, 5)), contratos_(parte(t, 200, 5)), convenios_(parte(t, 1000, 4)),
          codigosReceita_(parte(t, 500, 20)), linhasReceita_(parte(t, 200, 20)), receitas_(parte(t, 2, 100)),
          contas_(parte(t, 20, 100)), diario_(std::max(100, t.pessoas / 5 * 6)), dividas_(parte(t, 5000, 2)),
          realizaveis_(parte(t, 200, 4)), orgaos_(std::min(98, parte(t, 200, 3)))
    {
    }

    void tudo()
    {
        fontes();
        orcamento();
        credoresEUsuarios();
        licitacoesEContratos();
        convenios();
        empenhos();
        liquidacoes();
        documentos();
        pagamentos();
        diarias();
        dividas();
        realizaveis();
        receitas();
        plano();
        diario();
    }

private:
    static int parte(const TamanhoMunicipio &t, int divisor, int minimo)
    {
        return std::max(minimo, t.pessoas / divisor);
    }
    // The SQL condition of a row `expr` that breaks a rule.
    QString achado(const QString &expr) const
    {
        return achadoEm_ > 0 ? QStringLiteral("MOD(%1, %2) = 0").arg(expr).arg(achadoEm_) : QStringLiteral("1 = 0");
    }
    // A day of January by `expr`.
    static QString emJaneiro(const QString &expr)
    {
        return QStringLiteral("DATEADD(MOD(%1, 31) DAY TO DATE '2026-01-01')").arg(expr);
    }
    // The 19-digit code of account `expr` (1 to the chart's size): its class
    // digit, its number and zeros.
    static QString conta(const QString &expr)
    {
        return QStringLiteral("CAST(1 + MOD(%1, 8) AS VARCHAR(1)) || LPAD(%1, 6, '0') || '000000000000'").arg(expr);
    }
    void serie(int quantos, const QString &insercao) { emSerie(c_, quantos, insercao); }
    void sql(const QString &s) { c_.ExecSQL(s); }
    int quantas(const char *tabela)
    {
        return c_.selectValue(QStringLiteral("SELECT COUNT(*) FROM ") + QString::fromLatin1(tabela)).toInt();
    }

    // Application codes 1 to 20 (20 a COVID-19 one), and two the agreements
    // relate to court sources: detail "02" (outside the transfer system)
    // and "01" (in it).
    void fontes()
    {
        serie(20, QStringLiteral("INSERT INTO VINCODIGO (VINCODIGO, VINGRUPO, VINCODIGONOME, FILTROPADRAO) VALUES (:I, 1, "
                                 "'RECURSOS ORDINÁRIOS ' || :I, CASE WHEN :I = 20 THEN 'SAUDE;COVID19' END)"));
        sql(QStringLiteral(
            "INSERT INTO PR_ASSOCIAFONTES (CODIGO, FONTE, ORIGEM, APLICACAO, DESDOBRAMENTO, DETALHAMENTO) "
            "VALUES (4, '1703', '03', '07', '0', '02')"));
        sql(QStringLiteral(
            "INSERT INTO PR_ASSOCIAFONTES (CODIGO, FONTE, ORIGEM, APLICACAO, DESDOBRAMENTO, DETALHAMENTO) "
            "VALUES (5, '1704', '03', '07', '0', '01')"));
        sql(QStringLiteral("INSERT INTO VINCODIGO (VINCODIGO, VINGRUPO, VINCODIGONOME, VINCODIGO_TCE2) "
                           "VALUES (21, 1, 'CONVÊNIO FEDERAL', '4')"));
        sql(QStringLiteral("INSERT INTO VINCODIGO (VINCODIGO, VINGRUPO, VINCODIGONOME, VINCODIGO_TCE2) "
                           "VALUES (22, 1, 'CONVÊNIO FEDERAL - TRANSFERÊNCIAS', '5')"));
    }

    // The expense budget lines of the organs the authorisers head (unit 01),
    // then the lines of the payables carried over,
    // not processed and processed.
    void orcamento()
    {
        const QString orgao = QStringLiteral("LPAD(2 + MOD(:I, %1), 2, '0')").arg(orgaos_);
        serie(linhas_,
              QStringLiteral("INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, CODLO, PODER, ORGAO, UNIDADE, FUNCAO, SUBFUNCAO, "
                             "PROGRAMA, PROJATIV, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, VINGRUPO, VINCODIGO) "
                             "VALUES (:I, 1, 'N', '02' || %2 || '01', '02', %2, CASE WHEN %1 THEN '09' ELSE '01' END, "
                             "LPAD(MOD(:I, 28) + 1, 2, '0'), LPAD(100 + MOD(:I, 800), 3, '0'), LPAD(MOD(:I, 60) + 1, 4, '0'), "
                             "LPAD(2000 + MOD(:I, 300), 4, '0'), '3', '3', '90', '39', 1, 1 + MOD(:I, 20))")
                  .arg(achado(QStringLiteral(":I")), orgao));
        serie(linhasRestos_,
              QStringLiteral("INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, BALCO, RPROC, CODLO, PODER, ORGAO, UNIDADE) "
                             "VALUES (%1 + :I, 1, 'S', CASE MOD(:I, 2) WHEN 0 THEN '3211101010000000000' "
                             "ELSE '3211201010000000000' END, CASE MOD(:I, 2) WHEN 0 THEN 'N' ELSE 'S' END, "
                             "'02' || %2 || '01', '02', %2, '01')")
                  .arg(QString::number(linhas_), orgao));
    }

    // The creditors are persons of the register (codes from 100001 on), in
    // the order of their documents; the users who settle have a CPF but
    // the last, who has none.
    void credoresEUsuarios()
    {
        sql(QStringLiteral("INSERT INTO DESFOR (CODIF, NOME, CODTIP, INSMF) SELECT FIRST %1 "
                           "100000 + ROW_NUMBER() OVER (ORDER BY DOC), COALESCE(NOME, 'CREDOR'), "
                           "CASE TIPODOC WHEN 3 THEN 1 ELSE 2 END, DOC FROM PR_PESSOAAM ORDER BY DOC")
                .arg(credores_));
        credores_ = std::min(credores_, quantas("DESFOR WHERE CODIF > 100000"));
        db::Statement u(c_, QStringLiteral("INSERT INTO SENHA (LOGIN_NUMERO, NOME, CPF) VALUES (?, ?, ?)"));
        for (int i = 1; i <= kUsuarios; ++i) {
            u.bindAll(
                {i, QStringLiteral("CONTADOR %1").arg(i), i == kUsuarios ? QVariant() : QVariant(cpf(600000 + i))});
            u.Execute();
        }
    }

    void licitacoesEContratos()
    {
        serie(licitacoes_, QStringLiteral("INSERT INTO CADLICITACAO (NLICITACAO) VALUES (10000 + :I)"));
        serie(licitacoes_,
              QStringLiteral("INSERT INTO CADLIC (PROCLIC, NUMPRO, NUMLIC, DISCR, EMPRESA, ANO, LICIT) "
                             "VALUES (LPAD(:I, 6, '0') || '/25', :I, 10000 + :I, "
                             "'REGISTRO DE PREÇOS DE MATERIAIS', 1, '2025', 'PREGÃO PRESENCIAL')"));
        serie(contratos_,
              QStringLiteral("INSERT INTO CONTRATOS (CODIGO, EMPRESA, CONTRATONUM, ANO, ATAREGPRECO, DTASSI) "
                             "VALUES (:I, 1, :I, 2025, CASE WHEN MOD(:I, 4) = 0 THEN 'S' ELSE 'N' END, "
                             "DATEADD(MOD(:I, 300) DAY TO DATE '2025-01-10'))"));
    }

    // The federal agreements: a quarter signed in January (of these, one in
    // five in the transfer system), the rest in 2025; a situation of each in
    // January, an amendment of every other one.
    void convenios()
    {
        serie(convenios_,
              QStringLiteral(
                  "INSERT INTO CADCONV (EMPRESA, SEQ_ORDCRO, VINGRUPO, VINCODIGO, CONVENIO, PR_CODSIT, NUMTERMO, "
                  "ANO, DATA, DTVENC, DTPUB, NUMEDICAOPUB, TIPOESFERA, TIPO, ESPECIF, VALOR, VALORCONTRAPARTIDA, "
                  "METAFISICA, TIPOEXECANTEC) VALUES (1, :I, 1, CASE WHEN MOD(:I, 20) = 0 THEN 22 ELSE 21 END, "
                  ":I || '/2026', CASE WHEN MOD(:I, 20) = 0 THEN 900 + :I END, :I, "
                  "CASE WHEN MOD(:I, 4) = 0 THEN 2026 ELSE 2025 END, "
                  "CASE WHEN MOD(:I, 4) = 0 THEN DATEADD(MOD(:I, 31) DAY TO DATE '2026-01-01') "
                  "ELSE DATEADD(MOD(:I, 360) DAY TO DATE '2025-01-02') END, DATE '2027-12-31', "
                  "DATEADD(MOD(:I, 31) DAY TO DATE '2026-01-01'), 1400 + :I, 'F', '5', "
                  "'AQUISIÇÃO DE INSUMOS PARA A ATENÇÃO BÁSICA - TERMO ' || :I, 500000, 25000, 12, '1')"));
        serie(convenios_, QStringLiteral("INSERT INTO CADCONVSITUACAO (CONVENIO, SEQ, DTOPER, TIPO, MOTIVO) "
                                         "VALUES (:I || '/2026', 1, ") +
                              emJaneiro(QStringLiteral(":I")) + QStringLiteral(", '1', 'CONVÊNIO EM EXECUÇÃO')"));
        serie(convenios_ / 2,
              QStringLiteral("INSERT INTO CADCONVADITAMENTO (SEQ_ORDCRO, CONVENIO, DTLAN, TERMO, DATAENCERRAMENTO, "
                             "VALOR, DESCRICAO) VALUES (:I, (2 * :I) || '/2026', ") +
                  emJaneiro(QStringLiteral(":I")) +
                  QStringLiteral(", '1', NULL, 20000, 'ACRÉSCIMO DE METAS DE ATENDIMENTO')"));
    }

    // The commitments of January (PKEMP and number 1 to `empenhos_`), a
    // quarter of them the payroll's; the payables carried over of 2025 after
    // them; then the reversals.
    void empenhos()
    {
        const QString comum = QStringLiteral(
            "INSERT INTO DESPES (PKEMP, NEMPG, DATAE, VADEM, SATUA, FICHA, CODIF, TPEM, CATEGORIA, GRUPO, "
            "MODALIDADE, ELEMENTO, DESDOBRO, SUBDESDOBRO, VINGRUPO, VINCODIGO, PRODU, LICIT, NUMLIC, CONTRATO, "
            "CONVENIO, ANO_RESTO, DT_INSERIR, NPROCLIQUID, CATEC, FOLHA_CTRL_ID) ");
        serie(empenhos_,
              comum + QStringLiteral(
                          "VALUES (:I, :I, %1, 150 + MOD(:I * 37, 9850) + MOD(:I, 100) / 100.0, 0, 1 + MOD(:I, %2), "
                          "100001 + MOD(:I, %3), CASE MOD(:I, 10) WHEN 0 THEN 'GL' WHEN 5 THEN 'ES' ELSE 'OR' END, "
                          "'3', '3', '90', CASE WHEN MOD(:I, 75) = 7 THEN '14' ELSE "
                          "CASE MOD(:I, 4) WHEN 0 THEN '30' WHEN 1 THEN '39' WHEN 2 THEN '36' ELSE '52' END END, "
                          "'00', '00', 1, 1 + MOD(:I, 20), 'AQUISIÇÃO DE MATERIAIS E SERVIÇOS - PROCESSO ' || :I || '/2026', "
                          "CASE WHEN MOD(:I, 5) = 1 THEN 'PREGÃO PRESENCIAL' END, "
                          "CASE WHEN MOD(:I, 5) = 1 THEN 10001 + MOD(:I, %4) END, "
                          "CASE WHEN MOD(:I, 10) = 3 THEN 1 + MOD(:I, %5) END, "
                          "CASE WHEN MOD(:I, 50) = 11 THEN (1 + MOD(:I, %6)) || '/2026' END, NULL, NULL, NULL, "
                          "'3.3.90', CASE WHEN MOD(:I, 4) = 3 THEN 1 + MOD(:I, 12) END)")
                          .arg(emJaneiro(QStringLiteral(":I")))
                          .arg(linhas_)
                          .arg(credores_)
                          .arg(licitacoes_)
                          .arg(contratos_)
                          .arg(convenios_));
        serie(restos_,
              comum + QStringLiteral(
                          "VALUES (%1 + :I, 5000 + :I, DATEADD(MOD(:I, 330) DAY TO DATE '2025-01-15'), "
                          "200 + MOD(:I * 53, 7800), 0, %2 + 1 + MOD(:I, %3), 100001 + MOD(:I, %4), 'OR', '3', '3', "
                          "'90', '30', '00', '00', 1, 1 + MOD(:I, 20), 'RESTOS A PAGAR DE 2025 - EMPENHO ' || (5000 + :I), "
                          "NULL, NULL, CASE WHEN MOD(:I, 10) = 3 THEN 1 + MOD(:I, %5) END, NULL, 2025, "
                          "DATE '2026-01-02', CASE MOD(:I, 2) WHEN 0 THEN 'S' ELSE 'N' END, '3.3.90', NULL)")
                          .arg(empenhos_)
                          .arg(linhas_)
                          .arg(linhasRestos_)
                          .arg(credores_)
                          .arg(contratos_));
        // One commitment in 20 reversed in part, one payable in ten
        // cancelled in part, each with its sequence code.
        sql(QStringLiteral("INSERT INTO DESPES (PKEMP, PKEMPA, NEMPG, DATAE, VADEM, SATUA, FICHA, CODIF, TPEM, "
                           "PRODU, ESTORNOSEQ_ORDCRONOL) SELECT %1 + ROW_NUMBER() OVER (ORDER BY PKEMP), PKEMP, NEMPG, "
                           "DATE '2026-01-31', -10, VADEM, FICHA, CODIF, 'AN', 'ANULAÇÃO PARCIAL DO EMPENHO ' || NEMPG, "
                           "ROW_NUMBER() OVER (ORDER BY PKEMP) FROM DESPES "
                           "WHERE (PKEMP <= %2 AND MOD(PKEMP, 20) = 0) OR (PKEMP > %2 AND PKEMP <= %1 AND MOD(PKEMP, 10) = 0)")
                .arg(empenhos_ + restos_)
                .arg(empenhos_));
    }

    // The settlements (NUMSUB 1) in full of four commitments in five, on
    // their day, and of half the payables carried over; then the partial
    // reversals (NUMSUB 2) of one in 25; sequence codes in that order.
    void liquidacoes()
    {
        const QString usuario = QStringLiteral("CASE WHEN %1 THEN %2 ELSE 1 + MOD(PKEMP, %3) END")
                                    .arg(achado(QStringLiteral("PKEMP")))
                                    .arg(kUsuarios)
                                    .arg(kUsuarios - 1);
        sql(QStringLiteral("INSERT INTO VIEWLIQ (PKEMP, NUMSUB, DATAE, VADEM, DOC, LOGIN, LOGIN_NUMERO, LIQSEQ_ORDCRONOL, "
                           "IDSOLIC) SELECT PKEMP, 1, CASE WHEN DATAE < DATE '2026-01-01' THEN %1 ELSE DATAE END, VADEM, "
                           "'NF ' || (1000 + PKEMP), 'CONTADOR' || (%2), %2, ROW_NUMBER() OVER (ORDER BY PKEMP), "
                           "CASE WHEN MOD(PKEMP, 75) = 7 AND PKEMP <= %3 THEN PKEMP END FROM DESPES "
                           "WHERE VADEM > 0 AND ((PKEMP <= %3 AND MOD(PKEMP, 5) <> 0) OR (PKEMP > %3 AND MOD(PKEMP, 2) = 0))")
                .arg(emJaneiro(QStringLiteral("PKEMP")), usuario)
                .arg(empenhos_));
        sql(QStringLiteral("INSERT INTO VIEWLIQ (PKEMP, NUMSUB, NUMSUBA, DATAE, VADEM, DOC, LOGIN, LOGIN_NUMERO, "
                           "LIQSEQ_ORDCRONOL) SELECT PKEMP, 2, 1, DATE '2026-01-31', -10, DOC, LOGIN, LOGIN_NUMERO, "
                           "%1 + ROW_NUMBER() OVER (ORDER BY PKEMP) FROM VIEWLIQ WHERE NUMSUB = 1 AND MOD(PKEMP, 25) = 1")
                .arg(quantas("VIEWLIQ")));
    }

    // An invoice for the settlements of an even commitment, another fiscal
    // document (a receipt) for one in four, the per diems' concession act;
    // the payroll's settlements (one in four) go without a document;
    // the items of the invoiced settlements; what the sequence update
    // staged for the reversals.
    void documentos()
    {
        sql(QStringLiteral("INSERT INTO NOTA (PKEMP, NUMSUB, NOTA, TIPOSERIE, SERIE, DTLAN, VALOR) "
                           "SELECT PKEMP, 1, 1000 + PKEMP, TRIM(CASE WHEN %1 THEN '99' ELSE '1' END), "
                           "CASE WHEN %1 THEN '' ELSE 'A' END, DATAE, VADEM FROM VIEWLIQ WHERE NUMSUB = 1 AND MOD(PKEMP, 2) = 0")
                .arg(achado(QStringLiteral("PKEMP / 2"))));
        sql(QStringLiteral("INSERT INTO VIEWLIQ_DOCFISCAL (PKEMP, NUMSUB, TIPODOC, NUMDOC, TIPOSERIE, SERIE, "
                           "DATADOC, VALORDOC) SELECT PKEMP, 1, 2, 'REC-' || PKEMP, '1', 'U', DATAE, VADEM "
                           "FROM VIEWLIQ WHERE NUMSUB = 1 AND MOD(PKEMP, 4) = 1"));
        sql(QStringLiteral("INSERT INTO VIEWLIQ_DOCFISCAL (PKEMP, NUMSUB, TIPODOC, NUMDOC, TIPOSERIE, SERIE, "
                           "DATADOC, VALORDOC) SELECT PKEMP, 1, 23, PKEMP, '99', 'PORTARIA', DATAE, VADEM "
                           "FROM VIEWLIQ WHERE IDSOLIC IS NOT NULL"));
        sql(QStringLiteral("INSERT INTO PR_VIEWLIQ_QUANT (IDPESSOA, MES, ANO, SEQ, PKEMP, NUMSUB, CATEG_DESP, OBJETO_DESP, "
                           "TIPODOC_VENCEDOR, DOC_VENCEDOR, UNIDMED, QTDE, HISTO_ITEM, SEQ_ENTRADA) "
                           "SELECT %1, '01', 2026, ROW_NUMBER() OVER (ORDER BY PKEMP), PKEMP, 1, '2', '8', 2, "
                           "'12345678909', CASE WHEN %2 THEN 0 ELSE 1 END, 1 + MOD(PKEMP, 50), "
                           "'MATERIAL DE CONSUMO - ITEM DO EMPENHO ' || PKEMP, 0 FROM NOTA")
                .arg(QString::fromLatin1(kIdPessoaMunicipio), achado(QStringLiteral("PKEMP / 2 + 1"))));
        sql(QStringLiteral("INSERT INTO PR_ESTORNODOCUMENTOFISCALLIQUID (IDPESSOA, CODIGO, ANO, MES, LIQSEQ, ANOLIQSEQ, "
                           "IDPESSOAORIGEM, TIPODOC, NRDOCUMENTO, TIPOSERIE, DESCR_TIPOSERIE, VLESTORNO, PKEMP, NUMSUB, "
                           "TABELA) SELECT %1, ROW_NUMBER() OVER (ORDER BY E.PKEMP), 2026, '01', L.LIQSEQ_ORDCRONOL, 2026, "
                           "%1, '01', 1000 + E.PKEMP, '1', 'A', 10, E.PKEMP, 2, 'NOTA' FROM VIEWLIQ E "
                           "JOIN VIEWLIQ L ON L.PKEMP = E.PKEMP AND L.NUMSUB = 1 WHERE E.NUMSUB = 2")
                .arg(QString::fromLatin1(kIdPessoaMunicipio)));
        sql(QStringLiteral("INSERT INTO PR_VIEWLIQ_QUANTEST (IDPESSOA, SEQ, ANO, SEQORIG, ANOORIG, PKEMP, NUMSUB, ITEM, MES, "
                           "QTDE, VLITEM, VLDESCO, MOTIVO) SELECT %1, ROW_NUMBER() OVER (ORDER BY E.PKEMP), 2026, "
                           "L.LIQSEQ_ORDCRONOL, 2026, E.PKEMP, 2, 1, '01', 1, 10, 0, 'DEVOLUÇÃO DE MATERIAL AVARIADO' "
                           "FROM VIEWLIQ E JOIN VIEWLIQ L ON L.PKEMP = E.PKEMP AND L.NUMSUB = 1 WHERE E.NUMSUB = 2")
                .arg(QString::fromLatin1(kIdPessoaMunicipio)));
    }

    // Nine settlements in ten paid from the bank; of one in ten a tax
    // withheld (without a bank movement), held as a restitutable deposit,
    // one in 20 of these given back in part; one payment in 100 returned.
    void pagamentos()
    {
        const QString id = QString::fromLatin1(kIdPessoaMunicipio);
        const QString colunas = QStringLiteral(
            "INSERT INTO PR_PAGAMENTOS (IDPESSOA, MES, ANO, CODIGO, IDRATEIO, TIPOOPER, SEQLIQ, ANOLIQ, IDPESSOALIQ, "
            "DTLAN, VALOR, SEQ_CAIXABANCO, ANO_CAIXABANCO, TIPODOCRESP, DOCRESP, PKEMP, NUMSUB) ");
        sql(colunas + QStringLiteral("SELECT %1, '01', 2026, ROW_NUMBER() OVER (ORDER BY PKEMP), "
                                     "ROW_NUMBER() OVER (ORDER BY PKEMP), '2', LIQSEQ_ORDCRONOL, 2026, %1, DATAE, VADEM, "
                                     "ROW_NUMBER() OVER (ORDER BY PKEMP), 2026, '2', '52998224725', PKEMP, 1 FROM VIEWLIQ "
                                     "WHERE NUMSUB = 1 AND MOD(PKEMP, 10) <> 1")
                          .arg(id));
        const int pagos = quantas("PR_PAGAMENTOS");
        sql(colunas + QStringLiteral("SELECT %1, '01', 2026, %2 + ROW_NUMBER() OVER (ORDER BY PKEMP), "
                                     "%2 + ROW_NUMBER() OVER (ORDER BY PKEMP), '3', LIQSEQ_ORDCRONOL, 2026, %1, DATAE, "
                                     "CAST(VADEM * 0.05 AS NUMERIC(18,2)), 0, 2026, '2', '52998224725', PKEMP, 1 "
                                     "FROM VIEWLIQ WHERE NUMSUB = 1 AND MOD(PKEMP, 10) = 2")
                          .arg(id)
                          .arg(pagos));
        sql(QStringLiteral("INSERT INTO PR_PAGAMENTOS_EST (IDPESSOA, MES, DTLAN, CODIGO, CODPAG, IDRATEIO_PAG, ANO, "
                           "TIPOOPER, VALOR, PKEMP, NUMSUB) SELECT %1, '01', DATE '2026-01-31', "
                           "ROW_NUMBER() OVER (ORDER BY CODIGO), CODIGO, IDRATEIO, 2026, '2', VALOR, PKEMP, NUMSUB "
                           "FROM PR_PAGAMENTOS WHERE TIPOOPER = '2' AND MOD(CODIGO, 100) = 0")
                .arg(id));
        sql(QStringLiteral("INSERT INTO PR_DEPOSRESTITU (IDPESSOA, DTLAN, CODIGO, TIPO_DEPOSRESTITU, FONTE, BALCO, "
                           "TIPODOCCREDOR, DOCCREDOR, VALOR, NOTAS, SEQ_BANCOCAIXA, NEMPG, ANO_NEMPG, IDPESSOA_NEMPG, "
                           "PKEMP, ANO) SELECT %1, P.DTLAN, ROW_NUMBER() OVER (ORDER BY P.CODIGO), '1', '094', "
                           "'2188101010000000000', '2', '12345678909', P.VALOR, "
                           "'ISS RETIDO NO PAGAMENTO DO EMPENHO ' || D.NEMPG, 0, D.NEMPG, 2026, %1, P.PKEMP, 2026 "
                           "FROM PR_PAGAMENTOS P JOIN DESPES D ON D.PKEMP = P.PKEMP WHERE P.TIPOOPER = '3'")
                .arg(id));
        sql(QStringLiteral("INSERT INTO PR_DEPOSRESTITU_EST (IDPESSOA, DTLAN, PKEMP, CODIGO, CODDEP, VALOR, MOTIVO, ANO, "
                           "NUMSUB) SELECT %1, DATE '2026-01-31', PKEMP, ROW_NUMBER() OVER (ORDER BY CODIGO), CODIGO, "
                           "1, 'ISS RETIDO A MAIOR', 2026, 1 FROM PR_DEPOSRESTITU WHERE MOD(CODIGO, 20) = 0")
                .arg(id));
        serie(12, QStringLiteral("INSERT INTO PR_TRANSFERENCIAFINANCEIRA (IDPESSOA, MES, ANO, CODIGO, IDPESSOA_ORIGDEST, "
                                 "TIPOOPER, TIPOFLUXO, TIPONATUR, VALOR, DTLAN, SEQ_CAIXABANCO) VALUES (%1, '01', 2026, :I, "
                                 "4126, '1', '2', '1', 52000 + :I, %2, 100000 + :I)")
                      .arg(id, emJaneiro(QStringLiteral(":I * 2"))));
    }

    // The per diems of the commitments of element 14: the advance request
    // its settlement names, with its trip and its expense at a daily type;
    // the per-diem law of the working year.
    void diarias()
    {
        sql(QStringLiteral("INSERT INTO ADIANT_SOLICITACAO (IDSOLIC, TIPOSOLIC, DATASOLIC, VALORLIBERADO, FINALIDADE) "
                           "SELECT IDSOLIC, CASE MOD(IDSOLIC, 2) WHEN 0 THEN 'DM' ELSE 'DS' END, DATAE, 600, "
                           "'PARTICIPAÇÃO EM CURSO DE CAPACITAÇÃO - SOLICITAÇÃO ' || IDSOLIC FROM VIEWLIQ "
                           "WHERE IDSOLIC IS NOT NULL"));
        sql(QStringLiteral("INSERT INTO ADIANT_SOLIC_VIAGEM (IDSOLIC, DTSAIDA, DTCHEGADA, DESTINO, UFDESTINO) "
                           "SELECT IDSOLIC, DATASOLIC, DATASOLIC + 2, 'CURITIBA', 'PR' FROM ADIANT_SOLICITACAO"));
        sql(QStringLiteral("INSERT INTO DIARIA_TIPO (IDDIATIPO, VALOR) VALUES (1, 240)"));
        sql(QStringLiteral("INSERT INTO DIARIA_VALOR (IDDIAVLR, IDDIATIPO) VALUES (1, 1)"));
        sql(QStringLiteral("INSERT INTO ADIANT_SOLIC_DESPESA (IDSOLIC, QUANT, VLRLIBER, IDDIAVLR) "
                           "SELECT IDSOLIC, 2.5, 600, 1 FROM ADIANT_SOLICITACAO"));
        sql(QStringLiteral("INSERT INTO TABMUNICIPIO (CODIGO, NOMECIDADE, UF) VALUES (4106902, 'CURITIBA', 'PR')"));
        lei(QStringLiteral("'1310/2025', 'LEI DE DIÁRIAS', 'ORVANDEL_DIARIAS', 'LEI', 'DIÁRIAS', 1, 10, "
                           "'2025-11-10 00:00:00', '2025'"));
    }

    void lei(const QString &valores)
    {
        sql(QStringLiteral("INSERT INTO PR_LEIATO (CODIGO, DRAV_CODIGO, DRAV_LEIATO, DRAV_CAD, TB, TIPO, ESCOPO, TIPO_COD, "
                           "ESCOPO_COD, DTLEI, ANOLEI, ANOINICIAL, EXCLUIDO_VESPRA, ENVIADO_TCE) "
                           "SELECT COALESCE(MAX(CODIGO), 0) + 1, COALESCE(MAX(CODIGO), 0) + 1, ") +
            valores + QStringLiteral(", '2026', 'N', 'S' FROM PR_LEIATO"));
    }

    // The funded debts of one law, each with its contract; the month's
    // instalment and update of each, one in five of each reversed in part.
    void dividas()
    {
        lei(QStringLiteral("'845', 'LEI DE AUTORIZAÇÃO DE OPERAÇÃO DE CRÉDITO', 'CADDIVIDA_FUNDADA', 'LEI', "
                           "'OPERAÇÃO DE CRÉDITO', 1, 7, '2019-04-15 00:00:00', '2019'"));
        const QString id = QString::fromLatin1(kIdPessoaMunicipio);
        serie(dividas_,
              QStringLiteral("INSERT INTO DIVIDA (NDIV, PKDIV, EMPRESA, ANODIV, ORIGEM, NATUREZA, GRUPO, TIPO, LEI, "
                             "LEI_DATA, OFICIO_STN, OFICIO_STN_DT, CONTRATO, DESCRICAO, QTD_PARC, SALDO_INICIAL, "
                             "SALDO_ATUAL, BALCO_PER) VALUES (:I, :I, 1, 2019, '1', '2', '01', '03', '845/2019', "
                             "DATE '2019-04-15', 'OFÍCIO ' || :I || '/2019-STN', DATE '2019-05-20', 1 + MOD(:I, %1), "
                             "'FINANCIAMENTO DE OBRAS DE PAVIMENTAÇÃO - CONTRATO ' || :I, 120, 850000, 722500, "
                             "'2222101010100000000')")
                  .arg(contratos_));
        serie(dividas_,
              QStringLiteral("INSERT INTO PR_BAIXADIVIDA (IDPESSOA, MES, ANO, CODIGO, CODDIVIDA, ANODIVIDA, DTLAN, TIPOOPER, "
                             "VALOR, SEQ_CAIXABANCO, ANO_CAIXABANCO, QTDEPARCS, BALCO, ANOBALCO) VALUES (%1, '01', 2026, :I, "
                             ":I, 2019, DATE '2026-01-10', '1', 7083.33, 200000 + :I, 2026, 1, '2222101010100000000', 2026)")
                  .arg(id));
        serie(dividas_, QStringLiteral("INSERT INTO PR_INGRESSOATUALIZACAODIVIDA (IDPESSOA, MES, ANO, CODIGO, CODDIVFUND, "
                                       "ANODIVFUND, DTLAN, TIPOOPER, VALOR, SEQ_BANCOCAIXA, ANO_BANCOCAIXA, PARCREC, BALCO, "
                                       "ANO_BALCO) VALUES (%1, '01', 2026, :I, :I, 2019, DATE '2026-01-31', '2', 1250.40, 0, "
                                       "2026, 0, '2222101010100000000', 2026)")
                            .arg(id));
        serie(std::max(1, dividas_ / 5),
              QStringLiteral("INSERT INTO PR_ESTORNOBAIXADIVIDA (IDPESSOA, MES, ANO, CODIGO, CODBAIXA, ANOBAIXA, DTLAN, "
                             "VALOR, MOTIVO) VALUES (%1, '01', 2026, :I, 5 * :I, 2026, DATE '2026-01-12', 83.33, "
                             "'JUROS COBRADOS A MAIOR NA PARCELA')")
                  .arg(id));
        serie(std::max(1, dividas_ / 5),
              QStringLiteral("INSERT INTO PR_INGRESSODIVIDA_ESTORNO (IDPESSOA, MES, ANO, CODIGO, CODINGRESSO, ANOINGRESSO, "
                             "DTLAN, VALOR, MOTIVO) VALUES (%1, '01', 2026, :I, 5 * :I, 2026, DATE '2026-01-31', 50.40, "
                             "'ÍNDICE DE CORREÇÃO REVISTO')")
                  .arg(id));
    }

    // Advances to employees on a commitment and their returns.
    void realizaveis()
    {
        serie(realizaveis_,
              QStringLiteral("INSERT INTO PR_MOVIMENTOREALIZAVEL (IDPESSOA, DTLAN, CODIGO, TIPOMOV, FONTE, BALCO, TIPODOCDEV, "
                             "DOCDEV, VALOR, NOTAS, SEQ_BANCOCAIXA, NEMPG, ANO_NEMPG, ANO) VALUES (%1, %2, :I, "
                             "CASE MOD(:I, 2) WHEN 0 THEN '8' ELSE '2' END, '1303', '1131101000000000000', '2', "
                             "'52998224725', 450, 'ADIANTAMENTO PARA VIAGEM - ' || :I, 300000 + :I, "
                             "CASE MOD(:I, 2) WHEN 0 THEN :I END, CASE MOD(:I, 2) WHEN 0 THEN 2026 END, 2026)")
                  .arg(QString::fromLatin1(kIdPessoaMunicipio), emJaneiro(QStringLiteral(":I"))));
    }

    // Revenue codes (one in ten a deduction, its code beginning with 95),
    // the lines that collect them, and January's entries: one in 50 a
    // reversal, the deduction lines' entries deducting from the line after.
    void receitas()
    {
        // The revenue code of number k; every tenth one a deduction's.
        const auto codre = [](const QString &k) {
            return QStringLiteral("CASE WHEN MOD(%1, 10) = 0 THEN '95' || LPAD(%1 / 10, 2, '0') || "
                                  "'.00.0.0.00.00.00.00' ELSE LPAD(1100 + %1, 4, '0') || '.50.0.1.00.00.00.00' END")
                .arg(k);
        };
        serie(codigosReceita_,
              QStringLiteral("INSERT INTO RECTAB (NOMRE, VALIDO, CODRE, TIPO, CODRE_ORIGEM) VALUES "
                             "('RECEITA ' || :I, 'S', %1, CASE WHEN MOD(:I, 3) = 0 THEN 'S' ELSE 'A' END, %1)")
                  .arg(codre(QStringLiteral(":I"))));
        serie(linhasReceita_,
              QStringLiteral("INSERT INTO RECDIS (FICHA, CODRE, VINGRUPO, VINCODIGO, EMPRESA, EXTRA) VALUES (:I, %1, "
                             "1, 1 + MOD(:I, 20), 1, 'N')")
                  .arg(codre(QStringLiteral("(1 + MOD(:I, %1))").arg(codigosReceita_))));
        // The line F of an entry, and the line after it, which a deduction
        // line's entry deducts from.
        const QString f = QStringLiteral("(1 + MOD(:I, %1))").arg(linhasReceita_);
        serie(receitas_,
              QStringLiteral("INSERT INTO RECEIT (NLANC, FICHA, FICHADEDUZ, DTLAN, VAREC) VALUES (:I, %1, "
                             "CASE WHEN MOD(1 + MOD(%1, %2), 10) = 0 THEN 1 + MOD(%1, %3) END, %4, "
                             "CASE WHEN MOD(:I, 50) = 0 THEN -(5 + MOD(:I, 100)) ELSE 20 + MOD(:I * 13, 2000) + 0.25 END)")
                  .arg(f)
                  .arg(codigosReceita_)
                  .arg(linhasReceita_)
                  .arg(emJaneiro(QStringLiteral(":I"))));
    }

    // The chart: nine accounts in ten sent before; the new ones carry a
    // mark (ESCRITURACAO "N", which the layout does not read) by which the
    // benchmark puts them back unsent after each run.
    void plano()
    {
        serie(contas_,
              QStringLiteral("INSERT INTO CONPLA_TCE (BALCO, TITCO, USUARIO, TIPO, TIPO_CONTROLE, D_C, GRUPO, "
                             "IDENTIFICADOR_SUP_FINAN, ENVIADO_TCE, ESCRITURACAO) VALUES (%1, 'CONTA CONTÁBIL ' || :I, "
                             "'U', CASE WHEN MOD(:I, 5) = 0 THEN 'S' ELSE 'A' END, 'C', "
                             "CASE MOD(:I, 2) WHEN 0 THEN 'D' ELSE 'C' END, '01', "
                             "CASE MOD(:I, 3) WHEN 0 THEN 'P' ELSE 'F' END, CASE WHEN MOD(:I, 10) = 0 THEN NULL ELSE 'S' END, "
                             "CASE WHEN MOD(:I, 10) = 0 THEN 'N' END)")
                  .arg(conta(QStringLiteral(":I"))));
    }

    // January's journal lines, a debit and a credit for each entry, on the
    // chart's accounts, with the court plan's events.
    void diario()
    {
        serie(diario_,
              QStringLiteral("INSERT INTO PR_DIARIOCONTABILIDADE (IDPESSOA, CODIGO, ANO, MES, DTLAN, TIPOMOV, ISF, BALCO, "
                             "ANOAPLIC, TIPONATUR, DEBIT, CREDI, EVENTOTCE, EVENTODRAV, LANC_FECHADO, HISTO, TIPOVARIA) "
                             "VALUES (%1, :I, 2026, '01', %2, 2, CASE MOD(:I, 3) WHEN 0 THEN 9 ELSE 1 END, %3, 2026, "
                             "CASE MOD(:I, 2) WHEN 0 THEN 'D' ELSE 'C' END, "
                             "CASE MOD(:I, 2) WHEN 0 THEN 100 + MOD(:I * 7, 5000) ELSE 0 END, "
                             "CASE MOD(:I, 2) WHEN 0 THEN 0 ELSE 100 + MOD((:I + 1) * 7, 5000) END, '9999', "
                             "CASE WHEN %4 THEN '7777' ELSE CASE MOD(:I / 2, 4) WHEN 0 THEN '1001' WHEN 1 THEN '2001' "
                             "WHEN 2 THEN '3001' ELSE '4001' END END, (:I + 1) / 2, "
                             "'LANÇAMENTO DO EMPENHO, LIQUIDAÇÃO OU PAGAMENTO Nº ' || (:I / 4), '1')")
                  .arg(QString::fromLatin1(kIdPessoaMunicipio), emJaneiro(QStringLiteral(":I / 8")),
                       conta(QStringLiteral("1 + MOD(:I * 7, %1)").arg(contas_)), achado(QStringLiteral(":I"))));
    }

    static constexpr int kUsuarios = 20;

    db::Connection &c_;
    const int achadoEm_;
    const int linhas_, linhasRestos_;
    int credores_;
    const int empenhos_, restos_, licitacoes_, contratos_, convenios_, codigosReceita_, linhasReceita_, receitas_,
        contas_, diario_, dividas_, realizaveis_;
    // The organs that have an authoriser: 2 to this plus one (the
    // municipality's authoriser I heads organ I mod 99 + 1).
    const int orgaos_;
};

}  // namespace

bool geraContabil(const QString &fdb, const TamanhoMunicipio &t)
{
    return emTransacao(fdb, [&t](db::Connection &c) { GeradorContabil(c, t).tudo(); });
}
