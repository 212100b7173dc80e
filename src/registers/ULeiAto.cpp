/*
 * Builds and edits the table of laws and acts (PR_LEIATO) and their publications
 * (PR_PUBLICACAO_ORGAO_OFICIAL). The `Ramos` table describes how each register that cites laws
 * maps to an act. `uniao` turns it into one UNION ALL query. `Reconstrucao` reads those rows, plus
 * the per-diem laws file, and updates or inserts each act by a key of code, law, table and year.
 * It then writes the first publication date. A rebuild runs in one transaction, on the first show
 * when the table is empty and on "&Atualizar Dados". Rows refused during the rebuild are reported
 * only after it ends. The dialog shows the acts in one grid and the current act's publications in
 * a second grid, reopened on every scroll. Each post or delete is applied at once.
 */
#include "registers/ULeiAto.h"

#include "core/BaseDados.h"
#include "core/uAppException.h"
#include "platform/db/Database.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"
#include "registers/Edicao.h"
#include "registers/Listras.h"
#include "registers/ULeiDiarias.h"

#include <QCheckBox>
#include <QFile>
#include <QHBoxLayout>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSet>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// One register that cites laws: its rows become acts of PR_LEIATO under the
// key (COD, LEI, TB, ANO_APLIC). Each text is a SQL expression over the
// alias A; ":ANO" is the working year. A register without a publication
// date (`dtPubl` null) gives no publication.
struct Ramo {
    // Members in order: the TB stored with the act (also part of its key), the FROM clause with
    // any WHERE, then one expression per column of the union. Their order is the order `uniao`
    // casts them in.
    const char *tb, *de, *cod, *lei, *tipoCod, *tipo, *escopoCod, *escopo, *anoLei, *dtLei, *anoAplic, *cad, *dtPubl;
};

// ANO_DE gives a date's year, TIPO_ANEXO gives the annex type as text, and both are removed after
// the table. NUMERO_DA_LEI turns "1234" into "1234" when there is no slash.
#define ANO_DE(x) "EXTRACT(YEAR FROM " x ")"
#define TIPO_ANEXO "CAST(A.TIPO_ANEXO AS VARCHAR(3))"
// A law cited with its year, "1234/2025": its code is the number before the
// slash.
#define NUMERO_DA_LEI "IIF(POSITION('/' IN A.LEI) > 0, LEFT(A.LEI, POSITION('/' IN A.LEI) - 1), A.LEI)"

// Two entries share the TB CADDECRETO. One cites A.LEI and the other A.DECRETONUM, so their acts
// get different keys. The entry stored as CADDIVIDA_FUNDADA reads the DIVIDA table. The entries
// for TABAUTORIZADOR and CADDIVIDA_FUNDADA have no publication date, so the publications union
// leaves them out.
const Ramo Ramos[] = {
    {"TABAUTORIZADOR", "TABAUTORIZADOR A WHERE A.PORT IS NOT NULL", "A.PORT", "LEFT(CAST(A.PORT AS VARCHAR(12)), 7)",
     "'6'", "'Portaria'", "62", "'Nomeação/Designação ou Baixa dos Secretários Municipais'", ANO_DE("A.DTPORT"),
     "A.DTPORT", ":ANO", "'Cadastro de Autorizador de Despesa por Unidade'", nullptr},
    {"PARAMORC", "PARAMORC A", NUMERO_DA_LEI, "A.LEI", "'1'", "'Lei Ordinária'", "3", "'LOA'", ANO_DE("A.DTLEI"), "A.DTLEI",
     ":ANO", "'Cadastro de Lei do Orçamento'", "A.DTPUBLICACAO"},
    {"PPA_CADASTRO", "PPA_CADASTRO A WHERE TRIM(COALESCE(A.LEI, '')) <> ''", "A.CODLEI", "A.LEI", "'1'",
     "'Lei Ordinária'", "IIF(A.MODULO = 'LDO', 2, 1)", "A.MODULO", ANO_DE("A.DTLEI"), "A.DTLEI",
     "IIF(A.TIPO_LANC = 'AL', CAST(" ANO_DE("A.DTINIALT") " AS VARCHAR(4)), A.ANOINI)", "'Cadastro do PPA/LDO'",
     "A.DTPUBL"},
    // The law that authorised the credits, unless it is the budget law.
    {"CADDECRETO", "CADDECRETO A, PARAMORC P WHERE A.LEI <> P.LEI", "A.DECRETO", "A.LEI", "'1'", "'Lei Ordinária'",
     "21", "'Créditos Adicionais'", ANO_DE("A.DTLEI"), "A.DTLEI", ":ANO", "'Suplementação'", "A.DATAPUB"},
    {"CADDECRETO", "CADDECRETO A", "A.DECRETO", "A.DECRETONUM", "IIF(A.DECRETOTIPO = 'P', '6', '3')",
     "IIF(A.DECRETOTIPO = 'P', 'Portaria', 'Decreto')", "21", "'Créditos Adicionais'", ANO_DE("A.DTLEI"), "A.DTLEI",
     ":ANO", "'Suplementação'", "A.DATAPUB"},
    {"CAD_LEISDIVERSAS", "CAD_LEISDIVERSAS A", "A.CODLEI", "LEFT(A.LEI, 10)",
     "CASE " TIPO_ANEXO " WHEN '9' THEN '5' WHEN '2' THEN '3' ELSE " TIPO_ANEXO " END",
     "CASE " TIPO_ANEXO " WHEN '1' THEN 'Lei' WHEN '2' THEN 'Decreto' WHEN '6' THEN 'Portaria' WHEN '9' THEN "
     "'Resolução' WHEN '104' THEN 'Orçamento base (execução direta) ou do edital (execução indireta)' WHEN '105' "
     "THEN 'Planilha Orçamentária Contratada' WHEN '106' THEN 'Planilha Orçamentária Aditivo' WHEN '107' THEN 'Termo "
     "de Paralisação' WHEN '108' THEN 'Termo(s) de Recebimento Definitivo' END",
     "A.MODULO",
     "CASE A.MODULO WHEN '4' THEN 'PMS - Plano Municipal de Saúde' WHEN '5' THEN 'ECA - Plano de Ação dos Direitos "
     "da Criança e Adolescente' WHEN '6' THEN 'Fundo Especial - Poder Legislativo' WHEN '9' THEN 'Plano PLACIC' WHEN "
     "'3' THEN 'Lei Orçamentária Anual - LOA' WHEN '55' THEN 'Orçamento Anual de Consórcios Públicos' WHEN '59' THEN "
     "'Ato de Fixação/Refixação dos Subsídios dos Agentes Políticos' WHEN '57' THEN 'Descarte de Número de "
     "Licitação' WHEN '16' THEN 'Comissão de Recebimento de Bens' WHEN '38' THEN 'Orçamentos de Obras Públicas' WHEN "
     "'7' THEN 'IPF - Instrumento de Programação Financeira' END",
     ANO_DE("A.DTLEI"), "A.DTLEI", "A.ANOINI", "'Documentos Diversos'", "A.DTPUB"},
    {"COMISSAO", "COMISSAO A", "A.CODCOMISS", "A.PORTARIA", "'6'", "'Portaria'",
     "CASE A.TIPO WHEN 'E' THEN 12 WHEN 'S' THEN 15 WHEN 'L' THEN 13 WHEN 'G' THEN 14 ELSE 11 END",
     "CASE A.TIPO WHEN 'E' THEN 'Comissão Especial de Licitações' WHEN 'S' THEN 'Servidor Designado' WHEN 'L' THEN "
     "'Designação de Leiloeiro' WHEN 'G' THEN 'Designação de Pregoeiro' ELSE 'Comissão Permanente de Licitações' END",
     ANO_DE("A.DATA"), "A.DATA", ":ANO", "'Comissão de Licitação'", "A.DTPUBLIC_ATODESIG"},
    // A debt's law is cited as "123/2015": the act is the number before the slash.
    {"CADDIVIDA_FUNDADA", "DIVIDA A", NUMERO_DA_LEI, "LEFT(" NUMERO_DA_LEI ", 7)", "'1'", "'Lei Ordinária'", "64",
     "'Empréstimos/Financiamentos e Parcelamentos'", ANO_DE("A.LEI_DATA"), "A.LEI_DATA", ":ANO",
     "'Cadastro de Divida Fundada'", nullptr},
    {"VIEWLIQ_DOCFISCAL",
     "VIEWLIQ_DOCFISCAL A JOIN VIEWLIQ V ON V.PKEMP = A.PKEMP AND V.NUMSUB = A.NUMSUB JOIN DESPES D ON D.PKEMP = "
     "A.PKEMP WHERE D.ELEMENTO = '14'",
     "A.NUMDOC", "A.NUMDOC", "'304'", "'Ato Administrativo'", "'19'", "'Diárias'", ANO_DE("A.DATADOC"), "A.DATADOC",
     ":ANO", "'Documentos Fiscais de Liquidação (Concessão)'", "A.DATADOC"},
    {"PR_ORGAOOFICIAL", "PR_ORGAOOFICIAL A WHERE A.LEI IS NOT NULL", "A.CODIGO", "A.LEI", "'1'", "'Lei'", "17",
     "'Órgão Oficial'", "A.ANOLEI", "A.DTLEI", ":ANO", "'Cadastro Órgão Oficial'", "A.DTLEI"},
    {"CADOBRAMEDICAO",
     "CADOBRAMEDICAO A WHERE A.SEQMEDOBRA IS NOT NULL AND CAST(" ANO_DE("A.DTMED") " AS VARCHAR(4)) = :ANO",
     "A.MEDICAO", "A.SEQMEDOBRA", "'109'", "'Medição'", "39", "'Boletins de Medição de Obras Públicas'",
     ANO_DE("A.DTMED"), "A.DTMED", ":ANO", "'Cadastro de Medição de Obra'", "A.DTMED"},
};

#undef ANO_DE
#undef NUMERO_DA_LEI
#undef TIPO_ANEXO

// Every branch casts its columns, so the union takes its texts as they are
// (no branch's literal padded to another's length) and a code that is not
// a number reaches the program, which reports it, instead of failing the
// whole union.
QString uniao(bool publicacoes)
{
    QStringList ramos;
    for (const Ramo &r : Ramos) {
        // Registers without a publication date only take part in the union of laws.
        if (publicacoes && !r.dtPubl)
            continue;
        auto col = [](const char *expr, const char *tipo, const char *nome) {
            return QStringLiteral("CAST(%1 AS %2) AS %3")
                .arg(QString::fromUtf8(expr), QLatin1String(tipo), QLatin1String(nome));
        };
        // TB is a literal, cast like every other column so that all branches agree on its type.
        QStringList cols{QStringLiteral("CAST('%1' AS VARCHAR(50)) AS TB").arg(QLatin1String(r.tb)),
                         col(r.cod, "VARCHAR(30)", "COD"),
                         col(r.lei, "VARCHAR(30)", "LEI"),
                         col(r.tipoCod, "VARCHAR(10)", "TIPO_COD"),
                         // The act's type holds 50 characters: a longer text of
                         // the mapping (annex type 104 has 65) keeps its first
                         // 50, so that the act is stored all the same.
                         QStringLiteral("CAST(LEFT(%1, 50) AS VARCHAR(50)) AS TIPO").arg(QString::fromUtf8(r.tipo)),
                         col(r.escopoCod, "VARCHAR(10)", "ESCOPO_COD"),
                         col(r.escopo, "VARCHAR(100)", "ESCOPO"),
                         col(r.anoLei, "VARCHAR(4)", "ANO_LEI"),
                         col(r.dtLei, "TIMESTAMP", "DTLEI"),
                         col(r.anoAplic, "VARCHAR(4)", "ANO_APLIC"),
                         col(r.cad, "VARCHAR(50)", "DRAV_CAD")};
        // DTPUBL exists only in the publications union. It is column 11, which `fontes` reads only
        // then.
        if (publicacoes)
            cols << col(r.dtPubl, "DATE", "DTPUBL");
        // DISTINCT removes repeats within one branch. UNION ALL keeps repeats across branches, and
        // `lei` turns a second row with the same key into an update.
        ramos << QStringLiteral("SELECT DISTINCT ") + cols.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") +
                     QString::fromUtf8(r.de);
    }
    return ramos.join(QStringLiteral(" UNION ALL "));
}

// The TB of the acts taken from the per-diem laws file. It also marks the rows whose ESCOPO an
// update leaves alone.
const QString Diarias = QStringLiteral("ORVANDEL_DIARIAS");

// A row of either union, or of the per-diem laws file, as the rebuild uses it.
// The type and scope texts stay null for a code the register does not
// name: the act is stored without them, not with an empty text.
struct Fonte {
    QString tb, cod, lei, tipoCod;
    QVariant tipo;
    QString escopoCod;
    QVariant escopo;
    QString anoLei, anoAplic, cad;
    QVariant dtLei, dtPubl;
};

// The key an act keeps its code by.
QString chave(const QVariant &cod, const QString &lei, const QString &tb, const QString &ano)
{
    // A null code keys as "-". Character 1 separates the parts, so ("12", "3/4") and ("123", "/4")
    // give different keys. The code is compared as a number turned back into text: a source "0123"
    // and a stored 123 both give "123".
    return (cod.isNull() ? QStringLiteral("-") : cod.toString()) + QChar(1) + lei.trimmed() + QChar(1) + tb.trimmed() +
           QChar(1) + ano.trimmed();
}

// A text column of the union trimmed, null kept null.
QVariant textoOuNulo(const QVariant &v)
{
    // Keeps null apart from an empty text, so an unnamed type or scope is stored as null.
    return v.isNull() ? QVariant() : QVariant(v.toString().trimmed());
}

QVariant numeroOuNulo(const QString &texto)
{
    // Empty text, non-digits and values outside int all give null. "  42 " gives 42.
    bool ok = false;
    const int n = texto.trimmed().toInt(&ok);
    return ok ? QVariant(n) : QVariant();
}

// Every write of a rebuild goes through one open transaction. `codigos_` maps each act's key to
// its CODIGO and must be filled by `leCodigos` before `lei` or `publicacao`. `comPublicacao_` must
// be filled by `lePublicacoes` before `publicacao`.
class Reconstrucao {
public:
    Reconstrucao(db::Connection &c, QString ano) : c_(c), ano_(std::move(ano)) { leCodigos(); }

    // The act's code: the existing one, a new one, or none (reported).
    void lei(const Fonte &f)
    {
        QVariant cod;
        // A code that is not a number has already been reported, and its act is skipped.
        if (!codigo(f, cod))
            return;
        const QString k = chave(cod, f.lei, f.tb, f.anoAplic);
        try {
            if (const auto it = codigos_.constFind(k); it != codigos_.cend()) {
                QString sets = QStringLiteral(
                    "DRAV_CODIGO = ?, DRAV_LEIATO = ?, DRAV_CAD = ?, TIPO = ?, TIPO_COD = ?, DTLEI = ?, ANOLEI = ?, "
                    "ANOINICIAL = ?, EXCLUIDO_VESPRA = COALESCE(NULLIF(TRIM(EXCLUIDO_VESPRA), ''), 'N')");
                QVariantList valores{cod, f.lei, f.cad, f.tipo, numeroOuNulo(f.tipoCod), f.dtLei, f.anoLei, f.anoAplic};
                // A per-diem law keeps the scope text it was given when it was added.
                if (f.tb != Diarias)
                    sets += QStringLiteral(", ESCOPO = ?"), valores << f.escopo;
                sets += QStringLiteral(", ESCOPO_COD = ?");
                // The last value fills the WHERE: the act's CODIGO taken from the map.
                valores << numeroOuNulo(f.escopoCod) << it.value();
                c_.ExecSQL(QStringLiteral("UPDATE PR_LEIATO SET ") + sets + QStringLiteral(" WHERE CODIGO = ?"),
                           valores);
                return;
            }
            // The larger of the highest CODIGO and the generator's current value, plus one. With a
            // max of 40 and a generator at 45, the new act gets 46. GEN_ID with step 0 only reads
            // the generator.
            const int novo = c_.selectValue(QStringLiteral("SELECT MAXVALUE(COALESCE(MAX(CODIGO), 0), "
                                                           "GEN_ID(GEN_PR_LEIATO, 0)) + 1 FROM PR_LEIATO"))
                                 .toInt();
            c_.ExecSQL(QStringLiteral("INSERT INTO PR_LEIATO (CODIGO, DRAV_CODIGO, DRAV_LEIATO, DRAV_CAD, TB, TIPO, "
                                      "ESCOPO, TIPO_COD, ESCOPO_COD, DTLEI, ANOLEI, ANOINICIAL, EXCLUIDO_VESPRA) "
                                      "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'N')"),
                       {novo, cod, f.lei, f.cad, f.tb, f.tipo, f.escopo, numeroOuNulo(f.tipoCod),
                        numeroOuNulo(f.escopoCod), f.dtLei, f.anoLei, f.anoAplic});
            // Later rows with the same key, from another branch or from the per-diem file, update
            // this act instead of inserting it again.
            codigos_.insert(k, novo);
        } catch (const db::DbError &e) {
            // Only noted, so the loop goes on with the next row inside the same transaction.
            recusada(f, QString(), e.message());
        }
    }

    // The law's first publication takes the date, or the law its first one.
    void publicacao(const Fonte &f)
    {
        QVariant cod;
        if (!codigo(f, cod))
            return;
        const auto it = codigos_.constFind(chave(cod, f.lei, f.tb, f.anoAplic));
        // No act has this key, for example because its insert was refused, so no publication is
        // written.
        if (it == codigos_.cend())
            return;
        try {
            // The act already has publications, so the date goes to the one with the lowest
            // CODIGO. Otherwise a new publication is inserted with CODIGO 0.
            if (comPublicacao_.contains(it.value()))
                c_.ExecSQL(QStringLiteral("UPDATE PR_PUBLICACAO_ORGAO_OFICIAL SET DT_PUBL = ? WHERE CODIGO = (SELECT "
                                          "MIN(P.CODIGO) FROM PR_PUBLICACAO_ORGAO_OFICIAL P WHERE P.COD_LEIATO = ?)"),
                           {f.dtPubl, it.value()});
            else
                c_.ExecSQL(QStringLiteral("INSERT INTO PR_PUBLICACAO_ORGAO_OFICIAL (CODIGO, COD_LEIATO, DT_PUBL) "
                                          "VALUES (0, ?, ?)"),
                           {it.value(), f.dtPubl});
        } catch (const db::DbError &e) {
            recusada(f, QString(), e.message());
        }
    }

    void lePublicacoes()
    {
        comPublicacao_.clear();
        const db::ResultTable r =
            db::selectAll(c_, QStringLiteral("SELECT DISTINCT COD_LEIATO FROM PR_PUBLICACAO_ORGAO_OFICIAL"));
        for (const auto &linha : r.rows)
            comPublicacao_.insert(linha[0].toInt());
    }

    void leCodigos()
    {
        // Rereading rebuilds the map from the table, which drops any CODIGO deleted earlier in the
        // transaction.
        codigos_.clear();
        const db::ResultTable r =
            db::selectAll(c_, QStringLiteral("SELECT CODIGO, DRAV_CODIGO, DRAV_LEIATO, TB, ANOINICIAL FROM PR_LEIATO"));
        for (const auto &l : r.rows)
            codigos_.insert(chave(l[1], l[2].toString(), l[3].toString(), l[4].toString()), l[0].toInt());
    }

    // The rows of a union, read whole before anything is written.
    std::vector<Fonte> fontes(bool publicacoes)
    {
        db::Statement q(c_, uniao(publicacoes));
        // One value binds the `:ANO` of every branch.
        q.bindAll(QVariantMap{{QStringLiteral("ANO"), ano_}});
        q.Open();
        std::vector<Fonte> linhas;
        auto t = [&q](int i) { return q.value(i).toString(); };
        // Columns of the union by position: 0 TB, 1 COD, 2 LEI, 3 TIPO_COD, 4 TIPO, 5 ESCOPO_COD,
        // 6 ESCOPO, 7 ANO_LEI, 8 DTLEI, 9 ANO_APLIC, 10 DRAV_CAD, 11 DTPUBL. Each value goes into
        // the member of `Fonte` in that member's order.
        while (q.Fetch())
            linhas.push_back({t(0).trimmed(), t(1), t(2), t(3).trimmed(), textoOuNulo(q.value(4)), t(5).trimmed(),
                              textoOuNulo(q.value(6)), t(7).trimmed(), t(9).trimmed(), t(10).trimmed(), q.value(8),
                              publicacoes ? q.value(11) : QVariant()});
        return linhas;
    }

    // The rows of the per-diem laws file that name a law; none without the file.
    std::vector<Fonte> diarias() const
    {
        std::vector<Fonte> linhas;
        const QString arquivo = TFrmLeiDiarias::Arquivo();
        // Without the file, the rebuild uses only the registers.
        if (!QFile::exists(arquivo))
            return linhas;
        TClientDataSet ds;
        ds.LoadFromFile(arquivo);
        for (ds.First(); !ds.Eof(); ds.Next()) {
            auto t = [&ds](const char *campo) { return ds.FieldByName(QLatin1String(campo))->AsString(); };
            const QString lei = t("Lei");
            if (lei.trimmed().isEmpty())
                continue;
            // "1 - Lei Ordinária": the code, then the text after " - ".
            const QString tipo = t("TipoDocumento");
            // "1 - Lei Ordinária" gives the type code "1" through left(1) and the text "Lei
            // Ordinária" through mid(4, 50). The law text is both the code and the law, so a law
            // whose text is not a plain number is refused by `codigo`. The year of application is
            // the working year, and the scope code is always 19.
            linhas.push_back({Diarias, lei, lei, tipo.left(1), tipo.mid(4, 50), QStringLiteral("19"),
                              QStringLiteral("Diárias"), t("AnoLei"), ano_, QStringLiteral("Lei de Diárias"),
                              ds.FieldByName(QStringLiteral("Data"))->Value(),
                              ds.FieldByName(QStringLiteral("DataPubLei"))->Value()});
        }
        return linhas;
    }

    const QString &ano() const { return ano_; }
    // The source rows refused so far, each as Tratar_Erro takes it.
    const QStringList &recusas() const { return recusas_; }

private:
    // The source's code as a number; a code that is not one is reported.
    bool codigo(const Fonte &f, QVariant &cod)
    {
        // An empty code is accepted and stays null, so the act keys under "-".
        if (f.cod.trimmed().isEmpty())
            return true;
        cod = numeroOuNulo(f.cod);
        if (cod.isNull())
            recusada(f, QStringLiteral("o código \"%1\" não é um número").arg(f.cod.trimmed()));
        return !cod.isNull();
    }

    // Noted only: the rebuild's transaction holds every law it wrote, and
    // a box waiting for the user would hold them against every other
    // station. They are told once it is over.
    void recusada(const Fonte &f, const QString &motivo, const QString &textoDoBanco = QString())
    {
        const QString lei = QStringLiteral("Lei não atualizada: %1, código %2, lei %3.")
                                .arg(f.cad.trimmed(), f.cod.trimmed(), f.lei.trimmed());
        // The reason, when given, follows the law's line after a carriage return.
        recusas_ << comTextoDoBanco(motivo.isEmpty() ? lei : lei + QLatin1Char('\r') + motivo, textoDoBanco);
    }

    QStringList recusas_;
    db::Connection &c_;
    QString ano_;
    QHash<QString, int> codigos_;
    QSet<int> comPublicacao_;
};

}  // namespace

TFrmLeiAto::TFrmLeiAto(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmLeiAto"));
    setWindowTitle(QStringLiteral("CADASTRO DE LEIS E ATOS"));
    CdsLeiAto.Connection = &DM->Conexao;
    CdsLeiAto.setCommandText(QStringLiteral("SELECT * FROM PR_LEIATO"));
    CdsLeiAto.ProviderTable = QStringLiteral("PR_LEIATO");
    CdsPublOrgao.Connection = &DM->Conexao;
    CdsPublOrgao.setCommandText(QStringLiteral(
        "SELECT P.*, F.NOME FROM PR_PUBLICACAO_ORGAO_OFICIAL P LEFT JOIN PR_ORGAOOFICIAL O ON O.IDPESSOA = "
        "CAST(P.IDPESSOA AS VARCHAR(7)) AND O.CODIGO = P.COD_ORGAO LEFT JOIN DESFOR F ON F.CODIF = O.CODIF WHERE "
        "P.COD_LEIATO = :COD ORDER BY P.CODIGO"));
    CdsPublOrgao.ProviderTable = QStringLiteral("PR_PUBLICACAO_ORGAO_OFICIAL");
    CdsPublOrgao.KeyFields = QStringLiteral("CODIGO");

    // Both apply what is posted at once; a row the database refuses is
    // reported and stays pending until "Cancela&r" gives it up.
    auto relata = [](TClientDataSet &, const EReconcileError &e, TUpdateKind, TReconcileAction &a) {
        Tratar_Erro(e.message());
        a = raSkip;
    };
    CdsLeiAto.OnReconcileError = relata;
    CdsPublOrgao.OnReconcileError = relata;
    // Each post is applied at once.
    CdsLeiAto.AfterPost = [](TClientDataSet &ds) { Erros = ds.ApplyUpdates(-1); };
    // Kept so that the CODIGO validation asks only when the value really changed.
    CdsLeiAto.BeforeEdit = [this](TClientDataSet &ds) {
        codigoAntes_ = ds.FieldByName(QStringLiteral("CODIGO"))->Value();
    };
    // During `reabre`, the scrolls made by Open and Locate are ignored, and the publications open
    // once at the end instead.
    CdsLeiAto.AfterScroll = [this](TClientDataSet &) {
        if (!reabrindo_)
            abrePublicacoes();
    };
    // Fields are created by each open, so the handler is attached again every time.
    CdsLeiAto.AfterOpen = [this](TClientDataSet &ds) {
        ds.FieldByName(QStringLiteral("CODIGO"))->OnValidate = [this](TField &f) {
            if (f.Value() == codigoAntes_)
                return;
            if (ui::messageBox(QStringLiteral("IMPORTANTE"),
                               QStringLiteral("Deseja realmente alterar o Código de Controle da Lei"),
                               ui::Icon::Question, {ui::mbYes, ui::mbNo}, ui::mbNo) != ui::mrYes)
                throw EAbort();
        };
    };
    CdsPublOrgao.AfterOpen = [this](TClientDataSet &ds) {
        // NOME comes from the join and is never written to the publications table.
        ds.FieldByName(QStringLiteral("NOME"))->ProviderFlags = 0;
        ds.FieldByName(QStringLiteral("COD_ORGAO"))->OnValidate = [this](TField &f) {
            // A blank organ code is left for BeforePost to refuse.
            if (f.AsString().trimmed().isEmpty())
                return;
            const db::ResultTable orgao = db::selectAll(
                DM->Conexao,
                QStringLiteral("SELECT F.NOME, O.IDPESSOA FROM PR_ORGAOOFICIAL O INNER JOIN DESFOR F ON F.CODIF = "
                               "O.CODIF WHERE O.CODIGO = ? "),
                {f.Value()});
            if (orgao.rows.empty()) {
                ui::messageBox(QStringLiteral("Aviso"),
                               QStringLiteral("Órgão Oficial não existe!\rInforme no Orvandel >> Módulo Cadastros >> "
                                              "Órgão Oficial"),
                               ui::Icon::Warning);
                throw EAbort();
            }
            CdsPublOrgao.FieldByName(QStringLiteral("NOME"))->setValue(orgao.rows[0][0]);
            // IDPESSOA arrives as text and is stored as a number, or as null when it is not one.
            CdsPublOrgao.FieldByName(QStringLiteral("IDPESSOA"))->setValue(numeroOuNulo(orgao.rows[0][1].toString()));
        };
    };
    // A zero CODIGO marks a publication not yet stored; AfterPost relies on it.
    CdsPublOrgao.OnNewRecord = [](TClientDataSet &ds) { ds.FieldByName(QStringLiteral("CODIGO"))->setAsInteger(0); };
    CdsPublOrgao.BeforePost = [this](TClientDataSet &ds) {
        const QString onde = QStringLiteral("\rO Cadastro fica em Orvandel >> Módulo Cadastros >> Órgão Oficial");
        if (ds.FieldByName(QStringLiteral("COD_ORGAO"))->AsString().trimmed().isEmpty()) {
            ui::messageBox(QStringLiteral("Aviso"), QStringLiteral("Informe o código do Órgão Oficial!") + onde,
                           ui::Icon::Warning);
            throw EAbort();
        }
        const QString data = ds.FieldByName(QStringLiteral("DT_PUBL"))->AsString().trimmed();
        if (data.isEmpty() || data == QLatin1String("/  /")) {
            ui::messageBox(QStringLiteral("Aviso"), QStringLiteral("Informe a Data de Publicação!") + onde,
                           ui::Icon::Warning);
            throw EAbort();
        }
        // Ties the publication to the act currently selected in the upper grid.
        ds.FieldByName(QStringLiteral("COD_LEIATO"))
            ->setValue(CdsLeiAto.FieldByName(QStringLiteral("CODIGO"))->Value());
    };
    // A new publication shows the key the database gave it.
    CdsPublOrgao.AfterPost = [this](TClientDataSet &ds) {
        // Checked before ApplyUpdates, which may give the row its real key.
        const bool nova = ds.FieldByName(QStringLiteral("CODIGO"))->AsInteger() == 0;
        Erros = ds.ApplyUpdates(-1);
        if (nova && Erros == 0)
            QTimer::singleShot(0, this, [this] { abrePublicacoes(); });
    };
    CdsPublOrgao.AfterDelete = [](TClientDataSet &ds) { Erros = ds.ApplyUpdates(-1); };

    auto *col = new QVBoxLayout(this);
    auto *filtros = new QHBoxLayout;
    auto rotulado = [&](const QString &rotulo, QWidget *w) {
        auto *c = new QVBoxLayout;
        c->addWidget(new QLabel(rotulo, this));
        c->addWidget(w);
        filtros->addLayout(c);
    };
    auto combo = [&](const char *nome, const QString &rotulo) {
        auto *c = new TComboBox(this);
        c->setObjectName(QLatin1String(nome));
        rotulado(rotulo, c);
        return c;
    };
    CbTipo = combo("CbTipo", QStringLiteral("Tipo Documento"));
    CbEscopo = combo("CbEscopo", QStringLiteral("Escopo"));
    CbCad = combo("CbCad", QStringLiteral("DRAV Cadastro"));
    EdDravCodigo = new QLineEdit(this);
    EdDravCodigo->setObjectName(QStringLiteral("EdDravCodigo"));
    rotulado(QStringLiteral("DRAV Código"), EdDravCodigo);
    EdDravLeiAto = new QLineEdit(this);
    EdDravLeiAto->setObjectName(QStringLiteral("EdDravLeiAto"));
    rotulado(QStringLiteral("DRAV Lei/Ato"), EdDravLeiAto);
    auto botao = [this](QBoxLayout *linha, const char *nome, const QString &texto) {
        auto *b = new QPushButton(texto, this);
        b->setObjectName(QLatin1String(nome));
        b->setAutoDefault(false);
        linha->addWidget(b);
        return b;
    };
    BtnPesquisar = botao(filtros, "BtnPesquisar", QStringLiteral("Pesquisar"));
    BtnAtualizar = botao(filtros, "BtnAtualizar", QStringLiteral("&Atualizar Dados"));
    BtnAtualizar->setToolTip(QStringLiteral("Atualizar os dados de Leis"));
    col->addLayout(filtros);

    ChkTodos = new QCheckBox(QStringLiteral("Marcar/Desmarcar Todos (Enviado TCE)"), this);
    ChkTodos->setObjectName(QStringLiteral("ChkTodos"));
    col->addWidget(ChkTodos);

    GridLeiAto = new TDBGrid(this);
    GridLeiAto->setObjectName(QStringLiteral("GridLeiAto"));
    GridLeiAto->setDataSource(&CdsLeiAto);
    const QList<std::pair<const char *, QString>> colunas{{"ENVIADO_TCE", QStringLiteral("Enviado?")},
                                                          {"CODIGO", QStringLiteral("Código")},
                                                          {"DRAV_CODIGO", QStringLiteral("DRAV Código")},
                                                          {"DRAV_LEIATO", QStringLiteral("DRAV Lei/Ato")},
                                                          {"DRAV_CAD", QStringLiteral("DRAV Cadastro")},
                                                          {"TIPO_COD", QStringLiteral("Tipo Cód.")},
                                                          {"TIPO", QStringLiteral("Tipo Documento")},
                                                          {"ESCOPO_COD", QStringLiteral("Escopo Cód.")},
                                                          {"ESCOPO", QStringLiteral("Escopo")},
                                                          {"DTLEI", QStringLiteral("Data da Lei")},
                                                          {"ANOLEI", QStringLiteral("Ano da Lei")},
                                                          {"ANOINICIAL", QStringLiteral("Ano de Início")},
                                                          {"EXCLUIDO_VESPRA", QStringLiteral("Excluir VESPRA")}};
    QList<TColumn> cols;
    for (const auto &[campo, titulo] : colunas)
        cols.append({QLatin1String(campo), titulo, 0, qstrcmp(campo, "CODIGO") != 0});
    GridLeiAto->setColumns(cols);
    GridLeiAto->setReadOnly(false);
    listraGrade(GridLeiAto, parAreia(), SelecaoLaranja, RegraSelecao::Celula);
    colunaFlag(GridLeiAto, 0);
    // Columns 0 and 12 are the two flags, ENVIADO_TCE and EXCLUIDO_VESPRA.
    colunaFlag(GridLeiAto, 12);
    col->addWidget(GridLeiAto, 3);

    col->addWidget(new QLabel(QStringLiteral("Publicações"), this));
    auto *navegador = new QHBoxLayout;
    auto *inserir = botao(navegador, "BtnPublInserir", QStringLiteral("+"));
    auto *excluir = botao(navegador, "BtnPublExcluir", QStringLiteral("-"));
    auto *gravar = botao(navegador, "BtnPublGravar", QStringLiteral("✓"));
    auto *desfazer = botao(navegador, "BtnPublCancelar", QStringLiteral("✗"));
    navegador->addStretch(1);
    col->addLayout(navegador);
    GridPubl = new TDBGrid(this);
    GridPubl->setObjectName(QStringLiteral("GridPubl"));
    GridPubl->setDataSource(&CdsPublOrgao);
    GridPubl->setColumns({{QStringLiteral("DT_PUBL"), QStringLiteral("Data de Publicação")},
                          {QStringLiteral("COD_ORGAO"), QStringLiteral("Código do Órgão Oficial")},
                          {QStringLiteral("NOME"), QStringLiteral("Nome do Órgão"), 0, true}});
    GridPubl->setReadOnly(false);
    listraGrade(GridPubl, parAreia(), SelecaoLaranja, RegraSelecao::Celula);
    GridPubl->installEventFilter(this);
    col->addWidget(GridPubl, 1);
    connect(inserir, &QPushButton::clicked, this, [this] {
        // A publication needs a current act, since BeforePost copies that act's CODIGO.
        if (CdsPublOrgao.Active() && CdsLeiAto.Active() && !CdsLeiAto.IsEmpty())
            CdsPublOrgao.Append();
    });
    connect(excluir, &QPushButton::clicked, this, [this] {
        if (CdsPublOrgao.Active() && !CdsPublOrgao.IsEmpty())
            CdsPublOrgao.Delete();
    });
    connect(gravar, &QPushButton::clicked, this, [this] {
        if (CdsPublOrgao.State() == dsEdit || CdsPublOrgao.State() == dsInsert)
            CdsPublOrgao.Post();
    });
    connect(desfazer, &QPushButton::clicked, this, [this] {
        if (CdsPublOrgao.State() == dsEdit || CdsPublOrgao.State() == dsInsert)
            CdsPublOrgao.Cancel();
    });

    auto *baixo = new QHBoxLayout;
    baixo->addStretch(1);
    BtnConfirmar = botao(baixo, "BtnConfirmar", QStringLiteral("&Confirmar"));
    BtnCancelar = botao(baixo, "BtnCancelar", QStringLiteral("Cancela&r"));
    BtnExcluir = botao(baixo, "BtnExcluir", QStringLiteral("&Excluir"));
    BtnFechar = botao(baixo, "BtnFechar", QStringLiteral("Fechar"));
    col->addLayout(baixo);

    connect(BtnPesquisar, &QPushButton::clicked, this, &TFrmLeiAto::Pesquisar);
    connect(BtnAtualizar, &QPushButton::clicked, this, &TFrmLeiAto::BtnAtualizarClick);
    connect(ChkTodos, &QCheckBox::clicked, this, &TFrmLeiAto::MarcaTodos);
    connect(BtnConfirmar, &QPushButton::clicked, this, &TFrmLeiAto::BtnConfirmarClick);
    connect(BtnCancelar, &QPushButton::clicked, this, &TFrmLeiAto::BtnCancelarClick);
    connect(BtnExcluir, &QPushButton::clicked, this, &TFrmLeiAto::BtnExcluirClick);
    // Pending edits are dropped before the dialog is rejected.
    connect(BtnFechar, &QPushButton::clicked, this, [this] {
        cancelaEdicao(CdsPublOrgao);
        cancelaEdicao(CdsLeiAto);
        CdsLeiAto.Close();
        reject();
    });
    resize(1100, 640);
}

TFrmLeiAto::~TFrmLeiAto()
{
    // Cleared first, so that no publication reopen runs while the dialog is being destroyed.
    CdsLeiAto.AfterScroll = nullptr;
    for (TClientDataSet *ds : {&CdsPublOrgao, &CdsLeiAto})
        if (ds->State() == dsEdit || ds->State() == dsInsert)
            ds->Cancel();
}

void TFrmLeiAto::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // Spontaneous shows come from the window system, for example a restore. Only a show made by
    // the program reloads the data.
    if (!e->spontaneous())
        FormShow();
}

bool TFrmLeiAto::eventFilter(QObject *o, QEvent *e)
{
    // Enter in the publications posts the row being edited.
    if (o == GridPubl && e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent *>(e)->key();
        if ((k == Qt::Key_Return || k == Qt::Key_Enter) &&
            (CdsPublOrgao.State() == dsEdit || CdsPublOrgao.State() == dsInsert)) {
            // A refusal in BeforePost or in a validation has already shown its message, so it is
            // swallowed here.
            try {
                CdsPublOrgao.Post();
            } catch (const EAbort &) {
            }
            // The key is consumed so the grid does not act on it too.
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

void TFrmLeiAto::FormShow()
{
    CdsLeiAto.setFiltered(false);
    CdsLeiAto.Close();
    CdsLeiAto.Open();
    // An empty table triggers a rebuild of the acts only, not of their publications.
    if (CdsLeiAto.IsEmpty())
        LeiAto_Atualiza();
    ATUALIZA_COMBOS();
}

void TFrmLeiAto::reabre()
{
    // The current act's CODIGO, so the same act can be found again after the reopen.
    const QVariant atual = CdsLeiAto.Active() && !CdsLeiAto.IsEmpty()
                               ? CdsLeiAto.FieldByName(QStringLiteral("CODIGO"))->Value()
                               : QVariant();
    {
        reabrindo_ = true;
        // The flag is reset even if Open or Locate throws.
        const auto fim = qScopeGuard([this] { reabrindo_ = false; });
        CdsLeiAto.setFiltered(false);
        CdsLeiAto.Close();
        CdsLeiAto.Open();
        CdsLeiAto.setIndexFieldNames(QStringLiteral("CODIGO;ANOINICIAL"));
        if (atual.isValid())
            CdsLeiAto.Locate(QStringLiteral("CODIGO"), atual);
    }
    // One reopen, for whichever act ends up current.
    abrePublicacoes();
}

void TFrmLeiAto::abrePublicacoes()
{
    CdsPublOrgao.Close();
    CdsPublOrgao.Params.ParamByName(QStringLiteral("COD"))
        .setValue(CdsLeiAto.Active() && !CdsLeiAto.IsEmpty() ? CdsLeiAto.FieldByName(QStringLiteral("CODIGO"))->Value()
                                                             : QVariant());
    CdsPublOrgao.Open();
}

bool TFrmLeiAto::reconstroi(bool leis, bool publicacoes)
{
    db::Connection &c = DM->Conexao;
    // Pending edits are dropped before the rebuild writes to the same tables.
    cancelaEdicao(CdsPublOrgao);
    cancelaEdicao(CdsLeiAto);
    QStringList recusas;
    // The refused rows are told after the transaction ends, committed or not.
    auto relata = [&recusas] {
        for (const QString &r : recusas)
            Tratar_Erro(r);
    };
    try {
        c.StartTransaction();
        // The working year comes from CADCLI.MEXER, read inside the transaction.
        Reconstrucao r(c, c.selectValue(QStringLiteral("SELECT MEXER FROM CADCLI")).toString().trimmed());
        // The guard runs during unwinding while `r` still exists, so the catch below also reports
        // what was refused before the failure.
        const auto anota = qScopeGuard([&] { recusas = r.recusas(); });
        if (leis) {
            // A plan law gone from the plan register goes, its publications first.
            const QString sumidas = QStringLiteral(
                "SELECT A.CODIGO FROM PR_LEIATO A WHERE A.TB = 'PPA_CADASTRO' AND A.DRAV_CODIGO IS NOT NULL AND NOT "
                "EXISTS (SELECT 1 FROM PPA_CADASTRO Z WHERE Z.CODLEI = A.DRAV_CODIGO)");
            // Publications are deleted before their acts. Both statements use the same subquery,
            // so they remove the publications and acts of the same vanished plan laws.
            c.ExecSQL(QStringLiteral("DELETE FROM PR_PUBLICACAO_ORGAO_OFICIAL P WHERE P.COD_LEIATO IN (") + sumidas +
                      QLatin1Char(')'));
            c.ExecSQL(QStringLiteral("DELETE FROM PR_LEIATO B WHERE B.CODIGO IN (") + sumidas + QLatin1Char(')'));
            // Reread so that the map holds no CODIGO just deleted.
            r.leCodigos();
            for (const Fonte &f : r.fontes(false))
                r.lei(f);
            for (const Fonte &f : r.diarias())
                r.lei(f);
        }
        if (publicacoes) {
            // Reread so that a rebuild of publications alone also sees the stored acts.
            r.leCodigos();
            r.lePublicacoes();
            for (const Fonte &f : r.fontes(true))
                r.publicacao(f);
            for (const Fonte &f : r.diarias())
                r.publicacao(f);
        }
        c.Commit();
    } catch (const std::exception &e) {
        // Rolling back drops every act and publication written so far.
        if (c.InTransaction())
            c.Rollback();
        relata();
        AppException(e);
        // The grids are reopened whether the rebuild succeeded or failed.
        reabre();
        return false;
    }
    relata();
    reabre();
    return true;
}

bool TFrmLeiAto::LeiAto_Atualiza()
{
    return reconstroi(true, false);
}

bool TFrmLeiAto::Publicacao_Atualiza()
{
    return reconstroi(false, true);
}

void TFrmLeiAto::BtnAtualizarClick()
{
    // The lists are refreshed only after a committed rebuild.
    if (reconstroi(true, true))
        ATUALIZA_COMBOS();
}

void TFrmLeiAto::ATUALIZA_COMBOS()
{
    auto enche = [](TComboBox *cb, const QString &sql) {
        cb->clear();
        // The first item means no condition: `Pesquisar` ignores index 0.
        cb->addItem(QStringLiteral("Todos"), QStringLiteral("T"));
        const db::ResultTable r = db::selectAll(DM->Conexao, sql);
        for (const auto &linha : r.rows)
            cb->addItem(linha[0].toString(), linha.size() > 1 ? linha[1] : linha[0]);
        cb->setCurrentIndex(0);
    };
    // A type code of 6 shows as "006 - Portaria". `Pesquisar` reads back left(3), which gives 6.
    enche(CbTipo, QStringLiteral("SELECT DISTINCT RIGHT('000'||TIPO_COD,3)||' - '||TIPO AS \"TIPO\" FROM PR_LEIATO"));
    enche(CbEscopo,
          QStringLiteral("SELECT DISTINCT RIGHT('00'||ESCOPO_COD,2)||' - '||ESCOPO AS \"ESCOPO\" FROM PR_LEIATO"));
    enche(CbCad, QStringLiteral("SELECT DISTINCT DRAV_CAD, TB FROM pr_leiato ORDER BY TB"));
}

void TFrmLeiAto::Pesquisar()
{
    if (!CdsLeiAto.Active() || !pesquisaAceita({{EdDravCodigo, QStringLiteral("DRAV Código")},
                                                {EdDravLeiAto, QStringLiteral("DRAV Lei/Ato")}}))
        return;
    QStringList condicoes;
    if (CbTipo->currentIndex() > 0)
        condicoes << QStringLiteral("TIPO_COD = ") + QString::number(CbTipo->currentText().left(3).toInt());
    if (CbEscopo->currentIndex() > 0)
        condicoes << QStringLiteral("ESCOPO_COD = ") + QString::number(CbEscopo->currentText().left(2).toInt());
    if (CbCad->currentIndex() > 0)
        condicoes << QStringLiteral("TB = ") + db::QuotedStr(CbCad->currentData().toString());
    if (const QString codigo = EdDravCodigo->text().trimmed(); !codigo.isEmpty()) {
        // A code that is not a number finds no act.
        const QVariant n = numeroOuNulo(codigo);
        condicoes << (n.isNull() ? QStringLiteral("DRAV_CODIGO IS NULL AND DRAV_CODIGO IS NOT NULL")
                                 : QStringLiteral("DRAV_CODIGO = ") + n.toString());
    }
    if (const QString lei = EdDravLeiAto->text().trimmed(); !lei.isEmpty())
        condicoes << QStringLiteral("DRAV_LEIATO = ") + db::QuotedStr(lei);
    // Filtering is switched off first, so searching with no condition shows every act.
    CdsLeiAto.setFiltered(false);
    if (condicoes.isEmpty())
        return;
    CdsLeiAto.setFilter(QLatin1Char(' ') + condicoes.join(QStringLiteral(" AND ")));
    CdsLeiAto.setFiltered(true);
}

void TFrmLeiAto::MarcaTodos(bool marcar)
{
    marcaTodos(this, CdsLeiAto, QStringLiteral("ENVIADO_TCE"), marcar, PerguntaEnvio, QStringLiteral("CODIGO"));
}

void TFrmLeiAto::BtnConfirmarClick()
{
    // Publications are saved before acts.
    if (salvaContado({&CdsPublOrgao, &CdsLeiAto}))
        ui::messageBox(QString(), QStringLiteral("Salvo com sucesso!"), ui::Icon::Information);
    // The edits are dropped and the tables read again, then the dialog closes, whatever the save
    // returned.
    BtnCancelarClick();
    accept();
}

void TFrmLeiAto::BtnCancelarClick()
{
    cancelaEdicao(CdsPublOrgao);
    cancelaEdicao(CdsLeiAto);
    reabre();
}

void TFrmLeiAto::BtnExcluirClick()
{
    if (!CdsLeiAto.Active() || CdsLeiAto.IsEmpty())
        return;
    if (ui::messageBox(QStringLiteral("Excluir"),
                       QStringLiteral("Confirma a Exclusão do Registro Selecionado e suas publicações?"),
                       ui::Icon::Question, {ui::mbYes, ui::mbNo}, ui::mbNo) != ui::mrYes)
        return;
    // Read before the edits are cancelled, because a cancel may change the current row.
    const QVariant codigo = CdsLeiAto.FieldByName(QStringLiteral("CODIGO"))->Value();
    cancelaEdicao(CdsPublOrgao);
    cancelaEdicao(CdsLeiAto);
    db::Connection &c = DM->Conexao;
    try {
        c.StartTransaction();
        // The act's publications are deleted first, in the same transaction as the act.
        c.ExecSQL(QStringLiteral("DELETE FROM PR_PUBLICACAO_ORGAO_OFICIAL WHERE COD_LEIATO = ?"), {codigo});
        c.ExecSQL(QStringLiteral("DELETE FROM PR_LEIATO WHERE CODIGO = ?"), {codigo});
        c.Commit();
    } catch (const db::DbError &e) {
        // On an error nothing is deleted: the error is reported and the grids are read again.
        if (c.InTransaction())
            c.Rollback();
        Tratar_Erro(e.message());
        reabre();
        return;
    }
    reabre();
    ui::messageBox(QStringLiteral("Atenção"), QStringLiteral("Registro Excluído com Sucesso"), ui::Icon::Information);
}
