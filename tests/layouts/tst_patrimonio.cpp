/*
 * Checks the asset (patrimony) export: the Bem, BaixaBem and VeiculoEquipamento layouts, the
 * record checks of the layouts that write no file, the asset-type scan and the opening-balance
 * scan against the journal. Fixtures are SQL strings that build on kBase, and agrupamento writes
 * the court's grouping table to the table-definition folder, where the Bem check reads it. State
 * shared across tests runs through DM_TCE datasets and the error log, so tests close the grouping
 * dataset and reset the log between phases. A demo run checks all of this end to end, with nothing
 * found.
 */
#include "common/TestRegistry.h"
#include "core/TrataErros.h"
#include "fixtures/LogTeste.h"
#include "fixtures/MundoExportacao.h"
#include "validation/MsgPatrimonio.h"

#include <QTest>

namespace {
// Entities: the run's (court code 1234567) and another. Asset types: with a
// court detail code, without one (used only by the other entity's asset),
// without one and used by no asset.
const QString kBase = QStringLiteral(
    "INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, CODAUDESP) VALUES (1, 'PREFEITURA', '1', '1234567');"
    "INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, CODAUDESP) VALUES (2, 'CAMARA', '2', '7654321');"
    "INSERT INTO PT_CADTIP (CODIGO_TIP, DESCRICAO_TIP, CODIGO_TCE_TIP) VALUES (1, 'MÓVEIS', 50);"
    "INSERT INTO PT_CADTIP (CODIGO_TIP, DESCRICAO_TIP, CODIGO_TCE_TIP) VALUES (2, 'IMÓVEL D''ÁGUA', NULL);"
    "INSERT INTO PT_CADTIP (CODIGO_TIP, DESCRICAO_TIP) VALUES (3, 'SEM USO');");

// Assets: three of March (one with a description longer than its field and
// owned by others, one whose account has no court category, acquired late
// on the month's last day), one of the other entity, one acquired late on
// the year before's last day (the acquisition date holds a time of day).
const QString kBens = kBase + QString(
    "INSERT INTO PT_CADPAT (CODIGO_PAT, SEQ_TCE, EMPRESA_PAT, DISCR_PAT, DATAE_PAT, CODIGO_GRU_PAT, CHAPA_PAT, "
    "CODIGO_CPL_PAT, ORIG_PAT, CODIGO_TIP_PAT) VALUES (1, 10, 1, 'MESA DE ESCRITÓRIO', '2026-03-05', 7, '123', "
    "'1231101010000000000', 'C', 1);"
    "INSERT INTO PT_CADPAT (CODIGO_PAT, SEQ_TCE, EMPRESA_PAT, DISCR_PAT, DATAE_PAT, CODIGO_GRU_PAT, CHAPA_PAT, "
    "CODIGO_CPL_PAT, ORIG_PAT, CODIGO_TIP_PAT) VALUES (2, 11, 1, 'ARMÁRIO D''AÇO " + QString(239, 'X') + "YZ', "
    "'2026-03-20', 12, '45', '1242101000000000000', 'O', 1);"
    "INSERT INTO PT_CADPAT (CODIGO_PAT, SEQ_TCE, EMPRESA_PAT, DISCR_PAT, DATAE_PAT, CODIGO_GRU_PAT, CHAPA_PAT, "
    "CODIGO_CPL_PAT, ORIG_PAT, CODIGO_TIP_PAT) VALUES (5, 14, 1, 'TERRENO', '2026-03-31 23:45:00', 1234, '9', "
    "'1233000000000000000', 'C', 1);"
    "INSERT INTO PT_CADPAT (CODIGO_PAT, SEQ_TCE, EMPRESA_PAT, DISCR_PAT, DATAE_PAT, CODIGO_GRU_PAT, CHAPA_PAT, "
    "CODIGO_CPL_PAT, ORIG_PAT, CODIGO_TIP_PAT) VALUES (3, 12, 2, 'DA CÂMARA', '2026-03-05', 1, '1', "
    "'1231101010000000000', 'C', 2);"
    "INSERT INTO PT_CADPAT (CODIGO_PAT, SEQ_TCE, EMPRESA_PAT, DISCR_PAT, DATAE_PAT, CODIGO_GRU_PAT, CHAPA_PAT, "
    "CODIGO_CPL_PAT, ORIG_PAT, CODIGO_TIP_PAT) VALUES (4, 13, 1, 'CAMINHÃO', '2025-12-31 23:30:00', 3, '77', "
    "'1231101010000000000', 'E', 1);");

// Write-offs: of the run's asset in March (and one without a reason), of the
// other entity's, in April; a movement in March that is no write-off.
const QString kBaixas = kBens + QStringLiteral(
    "INSERT INTO PT_CADBAI (CODIGO_BAI, DESCRICAO_BAI) VALUES (1, 'INSERVÍVEL');"
    "INSERT INTO PT_MOVBEM (CODIGO_PAT_MOV, TIPO_MOV, DATA_MOV, CODIGO_BAI_MOV) "
    "VALUES (4, 'B', '2026-03-10', 1);"
    "INSERT INTO PT_MOVBEM (CODIGO_PAT_MOV, TIPO_MOV, DATA_MOV) VALUES (1, 'B', '2026-03-31');"
    "INSERT INTO PT_MOVBEM (CODIGO_PAT_MOV, TIPO_MOV, DATA_MOV, CODIGO_BAI_MOV) "
    "VALUES (3, 'B', '2026-03-10', 1);"
    "INSERT INTO PT_MOVBEM (CODIGO_PAT_MOV, TIPO_MOV, DATA_MOV, CODIGO_BAI_MOV) "
    "VALUES (2, 'B', '2026-04-01', 1);"
    "INSERT INTO PT_MOVBEM (CODIGO_PAT_MOV, TIPO_MOV, DATA_MOV) VALUES (2, 'I', '2026-03-15');");

// Vehicles: of a March asset with its codes (flex), of a March asset without
// FIPE code and RENAVAM (ethanol-only, a fuel the court has no code for), of
// the asset of the year before, of the other entity's asset.
const QString kVeiculos = kBens + QStringLiteral(
    "INSERT INTO VEICULO (CODIGO_BEM_PAR, ANO, RENAVAM, PLACA, MODELO, FIPE_CODMODELO, COMBUSTIVEL) "
    "VALUES (1, 2020, '00123456789', 'ABC1D23', 'GOL 1.0', '005340-6', 'F');"
    "INSERT INTO VEICULO (CODIGO_BEM_PAR, ANO, PLACA, MODELO, COMBUSTIVEL) "
    "VALUES (2, 2019, 'XYZ9A87', 'UNO', 'E');"
    "INSERT INTO VEICULO (CODIGO_BEM_PAR, ANO, RENAVAM, PLACA, MODELO, FIPE_CODMODELO, COMBUSTIVEL) "
    "VALUES (4, 2015, '98765432100', 'CAM0001', 'CARGO 816', '509001-2', 'D');"
    "INSERT INTO VEICULO (CODIGO_BEM_PAR, ANO, RENAVAM, PLACA, MODELO, FIPE_CODMODELO, COMBUSTIVEL) "
    "VALUES (3, 2021, '11111111111', 'CAM0002', 'ONIBUS', '1', 'G');");

// The court's grouping table in the table-definition folder: the rows are
// (nature, category, detail, use).
void agrupamento(const QList<QList<int>> &linhas)
{
    // The table has four integer code columns and a 150-character description. Each row must hold
    // at least four ints, and every row gets the description "DETALHE".
    TClientDataSet t;
    for (const char *f : {"idTipoNaturezaBem", "idTipoCategoriaBem", "idTipoDetalhamentoBem", "idTipoUtilizacaoBem"})
        t.FieldDefs.Add(QString::fromLatin1(f), ftInteger);
    t.FieldDefs.Add("dsDetalhamento", ftString, 150);
    t.CreateDataSet();
    for (const QList<int> &l : linhas)
        t.AppendRecord({l[0], l[1], l[2], l[3], "DETALHE"});
    // This is the same path that bemWithoutGroupingTableWritesTheRowsAndSaysWhy removes and
    // demoRunIsClean expects to find.
    t.SaveToFile(CaminhoDB("TD") + "PR_TipoAgrupamentoBem.XML");
}

// Worked match: asset 1, on account 1231…, is written with nature 1, category 2, detail 50 and use
// 1, which is the first row. Asset 2, on account 1242…, is written with 3, 43, 50 and 1, which is
// the second. Detail 50 is type 1's court code.
const QList<QList<int>> kGrupos = {{1, 2, 50, 1}, {3, 43, 50, 1}};

// Type 2 has no court code and is used only by the chamber's asset, yet it is reported while
// entity 1 runs. The scan covers assets of any entity. Type 3 is never reported because no asset
// uses it.
const QString kTipoSemCodigo =
    "1|Tipo de Detalhamento do Bem não preenchido no cadastro de Tipo de Bem. \rEsse tipo está vinculado ao menos a "
    "um Bem.|MÓDULO Orvandel - RELACIONAMENTO DE TIPO DE BEM. \r(TIPO CÓDIGO: 2\r(TIPO NOME: IMÓVEL D'ÁGUA)";

// linha appears both as the leading field and inside the text. Empty codes print as nothing after
// "Nº ", as the expected finding for asset 5 shows.
QString agrupamentoAusente(const QString &linha, const QString &conta, const QString &natureza, const QString &categoria,
                           const QString &detalhe, const QString &util, const QString &chapa)
{
    return linha + "|A combinação entre (idTipoNaturezaBem, idTipoCategoriaBem, idTipoDetalhamentoBem e "
                   "idTipoUtilizacaoBem) \rdeclarada na linha " +
           linha + " da tabela (Bem) não pode ser diferente das possibilidades existentes \rna tabela "
                   "(TipoAgrupamentoBem).\rConta Contábil Nº " +
           conta + "\rTipo da Natureza Nº " + natureza + "\rTipo da Categoria Nº " + categoria +
           "\rTipo do Detalhamento Nº " + detalhe + "\rTipo de Utilização Nº " + util + "|\r(CHAPA Nº " + chapa +
           ")\rAS POSSÍVEIS SOLUÇÕES SÃO: \r 1 - VERIFIQUE NO Orvandel, TIPO DE BEM SE O CÓDIGO DO TIPO DO TCE "
           "INFORMADO ESTÁ CORRETO.\r\r 2 - VERIFIQUE SE É NECESSÁRIO CRIAR MAIS OPÇÕES DE TIPO DE BEM NO DRAV PARA "
           "\r     VINCULAR O TIPO DE DETALHAMENTO DO TCE E INFORMAR O NOVO TIPO NO CADASTRO DO BEM.\r\r 3 - VERIFIQUE "
           "NO MÓDULO PATRIMÔNIO, CADASTRO DE BENS SE O NÚMERO DA CONTA CONTÁBIL INFORMADO ESTÁ CORRETO.";
}

// virgula chooses whether a comma goes before DESCRIÇÃO. The rows below expect none for the FIPE
// finding and a comma for the Renavam and asset-code findings.
QString veiculo(const QString &placa, const QString &modelo, bool virgula)
{
    return "MÓDULO COMPRAS - CADASTRO DE VEÍCULOS. \r(PLACA Nº " + placa + (virgula ? ", DESCRIÇÃO " : " DESCRIÇÃO ") +
           modelo + ")";
}
}  // namespace

class TestPatrimonio : public QObject {
    Q_OBJECT
private slots:
    // The three layouts that write a file, on their fixtures: the lines
    // written by hand from the field table, the file's status and findings.
    void eachLayoutWritesItsExactLinesStatusAndFindings_data()
    {
        // Rows stream the layout, the fixture and the month first, then abertura, then the file
        // columns. The columns must be added in that same order.
        orvtest::colunasDoCaso();
        QTest::addColumn<bool>("abertura");
        orvtest::colunasDoArquivo();

        // The description is 14 characters of "ARMÁRIO D'AÇO " followed by 239 X's and "YZ". It is
        // expected cut to 250 characters, keeping 14 + 236 = 250, so the last three X's and "YZ"
        // are lost.
        const QByteArray armario = "ARM\xc1RIO D'A\xc7O " + QByteArray(236, 'X');
        // The field after the description is 1 for origin 'C' and 2 for 'O' and 'E' in these rows.
        // Asset 5, acquired at 23:45 on the last day, is still in March, and its date is written
        // without the time. Its account has no category, and its group 1234 with plate 9 shows as
        // "234/9".
        QTest::newRow("Bem: March's assets of the entity")
            << "Bem" << kBens << 3 << false
            << QByteArray("1234567|10|MESA DE ESCRIT\xd3RIO|1|1|2|50|1|2026-03-05|\r\n"
                          "1234567|11|" + armario + "|2|3|43|50|1|2026-03-20|\r\n"
                          "1234567|14|TERRENO|1|||50|1|2026-03-31|\r\n")
            << 0
            << QStringList{kTipoSemCodigo,
                           agrupamentoAusente("3", "1233000000000000000", "", "", "50", "1", "234/9")};
        // With abertura set and month 1, only the asset of the year before is written. The type
        // finding still appears, because the type scan does not depend on the month.
        QTest::newRow("Bem: the opening remittance sends the assets of earlier years")
            << "Bem" << kBens << 1 << true << QByteArray("1234567|13|CAMINH\xc3O|2|1|2|50|1|2025-12-31|\r\n") << 0
            << QStringList{kTipoSemCodigo};
        // Seq 10 has no reason, so its reason field is empty. The chamber's write-off, April's
        // write-off and the 'I' movement give no lines.
        QTest::newRow("BaixaBem: March's write-offs of the entity")
            << "BaixaBem" << kBaixas << 3 << false
            << QByteArray("1234567|10|2026-03-31||\r\n"
                          "1234567|13|2026-03-10|INSERV\xcdVEL|\r\n")
            << 1 << QStringList();
        // No write-offs in February gives empty output and status 2.
        QTest::newRow("BaixaBem: none in February") << "BaixaBem" << kBaixas << 2 << false << QByteArray() << 2
                                                    << QStringList();
        QTest::newRow("VeiculoEquipamento: March's vehicles")
            << "VeiculoEquipamento" << kVeiculos << 3 << false
            << QByteArray("1234567|10|2020|1|26|005340-6|ABC1D23|00123456789|\r\n"
                          "1234567|11|2019|1|99999||XYZ9A87||\r\n")
            << 0
            << QStringList{"2|Código FIPE do veículo não foi informado.|" + veiculo("XYZ9A87", "UNO", false),
                           "2|Número do Renavam do veículo não foi informado.|" + veiculo("XYZ9A87", "UNO", true)};
        // In January, the vehicle of the asset acquired in the year before is written, with diesel
        // as 3. March's assets are left out.
        QTest::newRow("VeiculoEquipamento: January adds the earlier years'")
            << "VeiculoEquipamento" << kVeiculos << 1 << false
            << QByteArray("1234567|13|2015|1|3|509001-2|CAM0001|98765432100|\r\n") << 1 << QStringList();
    }
    void eachLayoutWritesItsExactLinesStatusAndFindings()
    {
        // CasoDeLayout fetches the remaining columns itself. The grouping table must be on disk
        // before escreve runs the layout.
        QFETCH(bool, abertura);

        orvtest::CasoDeLayout m;
        agrupamento(kGrupos);
        m.g->_CkAbertura = abertura;
        if (!m.escreve(QStringLiteral("Patrimônio")))
            return;
        // The layout must close the grouping dataset when it finishes.
        QVERIFY(!DM_TCE->CdsAgrupamentoBem_XML.Active());
    }

    // Without the court's grouping table (missing or broken) the assets are
    // still written, the file has errors and says why, once.
    void bemWithoutGroupingTableWritesTheRowsAndSaysWhy_data()
    {
        // An empty value means no file is written after the removal.
        QTest::addColumn<QByteArray>("arquivo");  // empty: no file
        QTest::newRow("missing") << QByteArray();
        QTest::newRow("not a data packet") << QByteArray("<html>oops</html>");
    }
    void bemWithoutGroupingTableWritesTheRowsAndSaysWhy()
    {
        QFETCH(QByteArray, arquivo);
        // Giving type 2 a court code keeps the type finding out of the log, so only the
        // grouping-table message is left to compare.
        MundoExportacao m(kBens + "UPDATE PT_CADTIP SET CODIGO_TCE_TIP = 7 WHERE CODIGO_TIP = 2;");
        // The removal must succeed, because every test world's table-definition folder holds this
        // file.
        QVERIFY(QFile::remove(CaminhoDB("TD") + "PR_TipoAgrupamentoBem.XML"));
        if (!arquivo.isEmpty()) {
            QFile f(CaminhoDB("TD") + "pr_tipoagrupamentobem.xml");
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(arquivo);
        }
        m.seleciona("Bem");
        m.gera("Bem");
        // All three of March's assets are still written, three lines in all.
        QCOMPARE(m.conteudo("Bem.txt").count("\r\n"), 3);
        QVERIFY(m.linhaArquivo("Bem.txt"));
        QCOMPARE(m.campo("STATUS").toInt(), 0);
        QCOMPARE(orvtest::linhasDoLog("Bem"), QStringList{"0|Arquivo PR_TipoAgrupamentoBem.XML não encontrado ou ilegível.|"});
    }

    // The eighteen layouts without a file: no file, no file-list row, no
    // progress window, whatever the selection.
    void layoutsWithoutFileWriteNothing()
    {
        // Each layout without a file must still reset SEQ to 1, and it must leave no .txt behind.
        // The count of 18 checks that every such layout was tried.
        MundoExportacao m(kBaixas);
        int semArquivo = 0;
        for (const LayoutDescrito &l : moduloExportacao("GERA_PATRIMONIO").layouts) {
            if (l.forma != LayoutDescrito::Forma::SemArquivo)
                continue;
            ++semArquivo;
            m.seleciona(l.nome);
            m.g->SEQ = 5;
            m.gera(l.nome);
            QCOMPARE(m.g->SEQ, 1);
            QVERIFY(!QFile::exists(m.saida + l.nome + ".txt"));
        }
        QCOMPARE(semArquivo, 18);
        QCOMPARE(m.g->CdsArquivos.RecordCount(), 0);
        // No command may be recorded for these layouts.
        QVERIFY(m.comandos.isEmpty());
    }

    void bemGroupingCheck_data()
    {
        QTest::addColumn<QVariantList>("linha");  // TIPO_NATUR, TIPO_DETALHE, TIPO_UTIL, CONTA_PCASP, CHAPA_PAT
        QTest::addColumn<QString>("categoria");
        QTest::addColumn<bool>("achou");
        // The table below holds (1,2,50,1) and (0,9,50,1). achou true means a finding was logged,
        // and the second compare checks that exactly one log line exists.
        QTest::newRow("combination of the table") << QVariantList{"1", "50", "1", "C", "007/1"} << "2" << false;
        // Codes are trimmed before lookup, so " 1" and "50 " still match.
        QTest::newRow("blanks around the codes") << QVariantList{" 1", "50 ", "1", "C", "007/1"} << "2" << false;
        QTest::newRow("other detail") << QVariantList{"1", "51", "1", "C", "007/1"} << "2" << true;
        QTest::newRow("no category") << QVariantList{"1", "50", "1", "C", "007/1"} << "" << true;
        // An empty nature is read as 0, so with category 9 it matches the second row.
        QTest::newRow("empty nature counts as 0") << QVariantList{"", "50", "1", "C", "007/1"} << "9" << false;
        // "5O" with a letter O is no number, so no combination matches and a finding is logged.
        QTest::newRow("detail code that is no number") << QVariantList{"1", "5O", "1", "C", "007/1"} << "2" << true;
    }
    void bemGroupingCheck()
    {
        QFETCH(QVariantList, linha);
        QFETCH(QString, categoria);
        QFETCH(bool, achou);
        MundoExportacao m;
        // The shared grouping dataset is filled directly, bypassing the file, with an index on its
        // four codes.
        TClientDataSet &g = DM_TCE->CdsAgrupamentoBem_XML;
        g.CreateDataSet();
        g.AppendRecord({1, 2, 50, 1});
        g.AppendRecord({0, 9, 50, 1});
        g.setIndexFieldNames("idTipoNaturezaBem; idTipoCategoriaBem; idTipoDetalhamentoBem; idTipoUtilizacaoBem");
        TClientDataSet ds;
        orvtest::umaLinha(ds, {"TIPO_NATUR", "TIPO_DETALHE", "TIPO_UTIL", "CONTA_PCASP", "CHAPA_PAT"}, linha);
        QCOMPARE(Bem_MSG(ds, categoria), achou);
        QCOMPARE(orvtest::linhasDoLog("Bem").size(), achou ? 1 : 0);
        // Closing the dataset leaves it inactive for the later tests, which check that it is.
        g.Close();
    }

    void vehicleCheck_data()
    {
        QTest::addColumn<QVariantList>("linha");  // FIPE_CODMODELO, RENAVAM, CODIGO_BEM_PAR, PLACA, MODELO
        QTest::addColumn<QStringList>("log");
        QTest::newRow("complete") << QVariantList{"1", "2", "3", "P", "M"} << QStringList();
        QTest::newRow("nothing but the plate")
            << QVariantList{" ", "", "", "AAA0000", "VAN"}
            << QStringList{"1|Código FIPE do veículo não foi informado.|" + veiculo("AAA0000", "VAN", false),
                           "1|Número do Renavam do veículo não foi informado.|" + veiculo("AAA0000", "VAN", true),
                           "1|Veículo não possui código de Bem Patrimonial informado.|" + veiculo("AAA0000", "VAN", true)};
    }
    void vehicleCheck()
    {
        QFETCH(QVariantList, linha);
        QFETCH(QStringList, log);
        MundoExportacao m;
        TClientDataSet ds;
        orvtest::umaLinha(ds, {"FIPE_CODMODELO", "RENAVAM", "CODIGO_BEM_PAR", "PLACA", "MODELO"}, linha);
        orvtest::confereAchados(VeiculoEquipamento_MSG(ds), "VeiculoEquipamento", log);
    }

    // The record checks of the layouts that write no file.
    void checksOfLayoutsWithoutFile_data()
    {
        QTest::addColumn<QString>("check");
        QTest::addColumn<QStringList>("colunas");
        QTest::addColumn<QVariantList>("linha");
        QTest::addColumn<QStringList>("log");
        // These are the column names of the third-party asset checks; CODIGO_PAT becomes the "BEM
        // SEQUÊNCIA" in each message.
        const QStringList doc = {"TIPODOC", "CNPJCREDOR", "CODIGO_PAT"};
        const QString bens = "MÓDULO PATRIMÔNIO - CADASTRO BENS. \r";
        const QString cartorio = "MÓDULO PATRIMÔNIO - CADASTRO BENS - ABA BENS IMÓVEIS - CÓDIGO DO CARTÓRIO \r";
        const QString seq = " não foi informado no cadastro do fornecedor. \r(BEM SEQUÊNCIA 8)";
        // An empty document type and CPF/CNPJ raise two separate findings.
        QTest::newRow("asset of others without supplier")
            << "PropriedadeBemTerceiro" << doc << QVariantList{"", "", "8"}
            << QStringList{"1|Fornecedor ou Tipo de Documento não foi informado.|" + bens +
                               "Verifique se o fornecedor foi informado no Bem ou se o tipo de documento" + seq,
                           "1|CPF/CNPJ não informado.|" + bens +
                               "Verifique se o fornecedor foi informado no Bem ou se o número do CPF/CNPJ" + seq};
        QTest::newRow("asset of others complete")
            << "PropriedadeBemTerceiro" << doc << QVariantList{"2", "1", "8"} << QStringList();
        // With the type given and only the registry office's CPF/CNPJ missing, only the CPF/CNPJ
        // finding is raised, and it uses the registry-office wording.
        QTest::newRow("property without registry office's document")
            << "ImovelXMatricula" << doc << QVariantList{"3", "", "8"}
            << QStringList{"1|CPF/CNPJ não informado.|" + cartorio +
                           "Verifique se o fornecedor (cartório) foi informado no Bem ou se o número do CPF/CNPJ" + seq};
        QTest::newRow("write-off of others without reason")
            << "BaixaPropriedadeBemTerceiro" << QStringList{"MOTIVO", "CODIGO_PAT"} << QVariantList{"", "8"}
            << QStringList{"1|Tipo de motivo da baixa não informado no movimento de baixa do bem.|" + bens +
                           "(BEM SEQUÊNCIA 8)"};
        QTest::newRow("sector without responsible's CPF")
            << "LocalizacaoBemMovel" << QStringList{"CPF", "CDSETOR"} << QVariantList{"", "4"}
            << QStringList{"1|CPF do responsável não informado no cadastro de setor do bem.|MÓDULO PATRIMÔNIO - "
                           "CADASTRO DE SETORES DE BENS \r(SETOR CÓDIGO 4)"};
    }
    void checksOfLayoutsWithoutFile()
    {
        QFETCH(QString, check);
        QFETCH(QStringList, colunas);
        QFETCH(QVariantList, linha);
        QFETCH(QStringList, log);
        MundoExportacao m;
        TClientDataSet ds;
        orvtest::umaLinha(ds, colunas, linha);
        bool achou = false;
        // Any name not listed falls through to LocalizacaoBemMovel_MSG.
        if (check == "PropriedadeBemTerceiro")
            achou = PropriedadeBemTerceiro_MSG(ds);
        else if (check == "ImovelXMatricula")
            achou = ImovelXMatricula_MSG(ds);
        else if (check == "BaixaPropriedadeBemTerceiro")
            achou = BaixaPropriedadeBemTerceiro_MSG(ds);
        else
            achou = LocalizacaoBemMovel_MSG(ds);
        orvtest::confereAchados(achou, check, log);
    }

    // Asset types used by an asset (of any entity) without a court code.
    void assetTypeScan()
    {
        // Type 2 has no code but is used by the chamber's asset, so the scan finds it.
        MundoExportacao m(kBens);
        QVERIFY(Bem_MSGDETALHE());
        QCOMPARE(orvtest::linhasDoLog("Bem"), QStringList{kTipoSemCodigo});
        // Once type 2 has a code, and the log is reset by PreparaLogErros, the scan finds nothing.
        DM->Conexao.ExecSQL("UPDATE PT_CADTIP SET CODIGO_TCE_TIP = 7 WHERE CODIGO_TIP = 2");
        DM_TCE->PreparaLogErros();
        QVERIFY(!Bem_MSGDETALHE());
    }

    // The assets' balances before the working year against the journal's
    // opening entries of the month.
    void openingBalanceScan_data()
    {
        QTest::addColumn<QString>("diario");
        QTest::addColumn<QString>("mes");
        QTest::addColumn<QStringList>("log");
        // arg(n) fills %1, and the four-string arg fills %2…%5. So conta goes into BALCO and data
        // into DATAE, despite their order in the SQL. UG 1 and IE 0 are fixed.
        auto lanc = [](int n, const char *conta, const char *data, const char *debito, const char *credito) {
            return QString("INSERT INTO CONDIA_TCE (SEQUENCIA, UG, DATAE, BALCO, IE, DEBIT, CREDI) "
                           "VALUES (%1, 1, '%3', '%2', 0, %4, %5);")
                .arg(n)
                .arg(conta, data, debito, credito);
        };
        // mesa debits 1000 on 1231…, matching the 1000 entry of asset 4 made before the working
        // year. depreciacao gives 600 − 100 = 500 on 1238…, matching asset 9's depreciation of
        // 500.
        const QString mesa = lanc(1, "1231101010000000000", "2026-01-02", "1000.00", "0");
        const QString depreciacao = lanc(2, "1238101010000000000", "2026-01-02", "100", "600.00");
        // p is printed as a plain number such as "1000", and d with a decimal comma and no
        // trailing zeros, such as "900,5". linha is the leading field.
        auto regra = [](const QString &r, const QString &contas, const QString &conta, const QString &p,
                        const QString &d, int linha) {
            return QString::number(linha) + "|" + r + ": A soma da conta contábil " + conta + " com o valor " + p +
                   " é diferente \r do total de (Débitos - Créditos) da conta " + conta + " com o valor " + d +
                   " contabilizados \r no módulo Diário para o Saldo de Balanço.| 1 - Verifique os valores informados "
                   "de Débito e Crédito para as contas " +
                   contas + "\r     do módulo Diário Razão.\r 2 - Verifique os movimentos dos bens relacionados a conta "
                            "contábil " +
                   conta + " no módulo Patrimônio. \r É possível que os movimentos de exercício anterior do patrimônio "
                           "do DRAV não estejam iguais \r aos movimentos lançados no VESPRA 2012.";
        };
        const QString r5075 = "1231, 1232, 1241, 1242 e 1243 ";
        const QString r5076 = "1238, 1239 , 1248 e 1249 ";
        QTest::newRow("journal equals the assets") << mesa + depreciacao << "'01'" << QStringList();
        // A debit of 900.50 against the assets' 1000 fires rule 5075. The month given without
        // quotes also works.
        QTest::newRow("journal of another amount")
            << lanc(1, "1231101010000000000", "2026-01-02", "900.50", "0") + depreciacao << "01"
            << QStringList{regra("REGRA 5075", r5075, "1231101010000000000", "1000", "900,5", 1)};
        // Account 1232 has no assets, so its debit of 10 is compared with 0, on the second line.
        QTest::newRow("journal account without assets compares with 0")
            << mesa + depreciacao + lanc(3, "1232101010000000000", "2026-01-03", "10", "0") << "'01'"
            << QStringList{regra("REGRA 5075", r5075, "1232101010000000000", "0", "10", 2)};
        // In January the depreciation assets are compared even with no entry, so 500 is set
        // against 0 with leading field 0.
        QTest::newRow("January: assets without an opening entry")
            << mesa << "'01'" << QStringList{regra("REGRA 5076", r5076, "1238101010000000000", "500", "0", 0)};
        // In March, with no entries, nothing is compared and nothing is reported.
        QTest::newRow("March: the assets are not compared without entries") << QString() << "'03'" << QStringList();
        // In February only February's entries count. The January debit on 1231 is ignored, and the
        // credit of 500 on 1238 matches the depreciation.
        QTest::newRow("February: only February's entries, credit minus debit")
            << mesa + lanc(3, "1238101010000000000", "2026-02-02", "0", "500") << "'02'" << QStringList();
        // A debit of 500 gives a credit-minus-debit balance of −500, which differs from the 500
        // expected.
        QTest::newRow("February: a debit balance of a depreciation account")
            << lanc(3, "1238101010000000000", "2026-02-02", "500", "0") << "'02'"
            << QStringList{regra("REGRA 5076", r5076, "1238101010000000000", "500", "-500", 1)};
    }
    void openingBalanceScan()
    {
        QFETCH(QString, diario);
        QFETCH(QString, mes);
        QFETCH(QStringList, log);
        // Asset movements before the working year: 1000 on a building of the
        // entity's sector, depreciation 500; another entity's and this
        // year's are not counted.
        MundoExportacao m(kBens + diario + QStringLiteral(
            "INSERT INTO PT_CADPATD (CODIGO_DES, EMPRESA_DES) VALUES (1, 1);"
            "INSERT INTO PT_CADPATD (CODIGO_DES, EMPRESA_DES) VALUES (2, 2);"
            "INSERT INTO PT_CADPATS (CODIGO_SET, CODIGO_DES_SET) VALUES (1, 1);"
            "INSERT INTO PT_CADPATS (CODIGO_SET, CODIGO_DES_SET) VALUES (2, 2);"
            "UPDATE PT_CADPAT SET CODIGO_SET_ATU_PAT = 1 WHERE CODIGO_PAT IN (1, 4);"
            "UPDATE PT_CADPAT SET CODIGO_SET_ATU_PAT = 2 WHERE CODIGO_PAT = 3;"
            "INSERT INTO PT_CADPAT (CODIGO_PAT, EMPRESA_PAT, CODIGO_CPL_PAT, CODIGO_SET_ATU_PAT) "
            "VALUES (9, 1, '1238101010000000000', 1);"
            "INSERT INTO PT_MOVBEM (CODIGO_PAT_MOV, TIPO_MOV, DATA_MOV, VALOR_MOV) "
            "VALUES (4, 'I', '2025-06-01', 1000);"
            "INSERT INTO PT_MOVBEM (CODIGO_PAT_MOV, TIPO_MOV, DATA_MOV, VALOR_MOV) "
            "VALUES (9, 'D', '2025-12-31', 500);"
            "INSERT INTO PT_MOVBEM (CODIGO_PAT_MOV, TIPO_MOV, DATA_MOV, VALOR_MOV) "
            "VALUES (1, 'I', '2026-03-05', 300);"
            "INSERT INTO PT_MOVBEM (CODIGO_PAT_MOV, TIPO_MOV, DATA_MOV, VALOR_MOV) "
            "VALUES (3, 'I', '2025-03-05', 70);"));
        // The balances scanned are taken only from movements before the working year on entity 1's
        // sectors. The 300 of this year and the other entity's 70 are not counted.
        if (!orvtest::confereAchados(SaldoAnteriorBem_INCONS("1234567", mes), "SaldoAnteriorBem", log))
            return;
        // The scan must close the auxiliary dataset before it returns.
        QVERIFY(!DM->CdsAux4.Active());
    }

    // The demo town hall in January: the three files written, nothing
    // found, the remittance made; and the asset type scan finds nothing.
    void demoRunIsClean()
    {
        MundoExportacao m(orvtest::dbScript("demo/drav.sql") + orvtest::dbScript("demo/drav_patrimonio.sql"));
        // The demo grouping table is in every test world's table-definition folder.
        QVERIFY(QFile::exists(CaminhoDB("TD") + "PR_TipoAgrupamentoBem.XML"));
        // All layouts are selected, including the eighteen that write no file.
        ParametrosExecucao p;
        p.entidade = "001";
        p.mes = 1;
        p.pasta = m.saida;
        for (const LayoutDescrito &l : moduloExportacao("GERA_PATRIMONIO").layouts)
            p.selecao.emplace_back(l.nome, true);
        QCOMPARE(m.g->IniciaExecucao(p), InicioExecucao::Pronta);
        // The dispatch list is replaced so that Executa runs only the patrimony export.
        m.g->Dispatchers = {[](TDmGerar &g) { g.GERA_PATRIMONIO(); }};
        m.g->Executa();
        QCOMPARE(orvtest::linhasDoLog("Bem"), QStringList());
        QCOMPARE(m.conclui().situacao, FimExecucao::Concluida);

        // Only the three layouts that write a file add rows to the file list, and each row gets
        // status 1.
        QCOMPARE(m.g->CdsArquivos.RecordCount(), 3);
        for (const char *f : {"Bem.txt", "BaixaBem.txt", "VeiculoEquipamento.txt"}) {
            QVERIFY(m.linhaArquivo(f));
            QCOMPARE(m.campo("STATUS").toInt(), 1);
        }
        // Progress windows open only for the three layouts that write files.
        QCOMPARE(m.janelas, (QStringList{"Patrimônio|Bem",
                                         "Patrimônio|Baixa Bem", "Patrimônio|Veículo Equipamento"}));
        QCOMPARE(m.conteudo("Bem.txt"), QByteArray("4125|1|MESA DE REUNI\xc3O EM MADEIRA|1|1|2|50|1|2026-01-12|\r\n"
                                                   "4125|2|CAMINHONETE CABINE DUPLA 4X4|1|1|34|60|1|2026-01-31|\r\n"));
        QCOMPARE(m.conteudo("BaixaBem.txt"), QByteArray("4125|5|2026-01-28|INSERV\xcdVEL|\r\n"));
        QCOMPARE(m.conteudo("VeiculoEquipamento.txt"),
                 QByteArray("4125|2|2025|1|3|002201-5|SBT2A26|01234567890|\r\n"));
        // The error log file is written even though it holds no findings.
        QVERIFY(QFile::exists(m.dados + "ERROLOG_PAT.XML"));
        QVERIFY(!Bem_MSGDETALHE());
        QCOMPARE(DM_TCE->CdsLogErros.RecordCount(), 0);
    }
};
ORV_TEST(TestPatrimonio)
#include "tst_patrimonio.moc"
