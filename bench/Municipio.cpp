/*
 * Fills a database with a generated municipality for the benchmarks: the town hall entity, persons
 * and companies with valid CPF and CNPJ check digits, laws, works inspectors, creditors with their
 * tenders, official organs and their publications, expense authorisers and module responsibles.
 * geraMunicipio runs Gerador::tudo on one connection inside one transaction through emTransacao,
 * which commits only when every step returns. Row counts come from TamanhoMunicipio: persons and
 * laws directly, the smaller registers as shares of the persons through parte. When umComAchadoEm
 * is set, every such row breaks one rule, chosen in turn from that register's rules. The steps
 * cite each other's codes (publications name laws and organs, authorisers name laws 1 to 50,
 * responsibles name creditors), so tudo's order keeps what is cited inserted first.
 */
#include "bench/Municipio.h"

#include "platform/db/Database.h"

#include <QDate>
#include <cstdio>

namespace {

// Check digits of a CPF or CNPJ (weights from the right, 2 upwards, up to
// `ate` before starting again at 2).
QString comDigitos(QString d, int digitos, int ate)
{
    // Each pass appends one digit over everything so far, including the digit the pass before
    // appended. Example: "12" with one digit and ate 11 gives 2*2 + 1*3 = 7, remainder 7, digit 11
    // - 7 = 4, so "124".
    for (int k = 0; k < digitos; ++k) {
        int soma = 0, peso = 2;
        for (int i = int(d.size()) - 1; i >= 0; --i) {
            soma += d[i].digitValue() * peso;
            peso = peso == ate ? 2 : peso + 1;
        }
        const int r = soma % 11;
        d += QString::number(r < 2 ? 0 : 11 - r);
    }
    return d;
}

}  // namespace

QString cpf(int i)
{
    // The body runs from 100000000 to 899999999, so it always has nine digits; two check digits
    // follow, then the XXX.XXX.XXX-YY layout.
    const QString d = comDigitos(QStringLiteral("%1").arg(100000000 + i % 800000000, 9, 10, QLatin1Char('0')), 2, 11);
    return d.left(3) + '.' + d.mid(3, 3) + '.' + d.mid(6, 3) + '-' + d.mid(9);
}

QString cnpj(int i)
{
    // An eight-digit root plus the "0001" branch makes twelve digits; the weights cycle from 2 to
    // 9, and the result is laid out as XX.XXX.XXX/XXXX-YY.
    const QString d = comDigitos(QStringLiteral("%1").arg(10000000 + i % 80000000, 8, 10, QLatin1Char('0')) +
                                     QStringLiteral("0001"),
                                 2, 9);
    return d.left(2) + '.' + d.mid(2, 3) + '.' + d.mid(5, 3) + '/' + d.mid(8, 4) + '-' + d.mid(12);
}

void emSerie(db::Connection &c, int n, const QString &insercao)
{
    c.ExecSQL(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= %1) DO BEGIN ").arg(n) +
              insercao + QStringLiteral("; I = I + 1; END END"));
}

bool emTransacao(const QString &fdb, const std::function<void(db::Connection &)> &passos)
{
    // A db::DbError from connecting, any step or the commit is printed and turns into false; other
    // exceptions pass through.
    try {
        db::Connection c(fdb);
        c.StartTransaction();
        passos(c);
        c.Commit();
        return true;
    } catch (const db::DbError &e) {
        std::fprintf(stderr, "generating the municipality failed: %s\n", qPrintable(e.message()));
        return false;
    }
}

namespace {

const QString kRuas[] = {QStringLiteral("RUA XV DE NOVEMBRO"), QStringLiteral("AVENIDA BRASIL"),
                         QStringLiteral("RUA SANTOS DUMONT"), QStringLiteral("TRAVESSA DAS ACÁCIAS"),
                         QStringLiteral("RUA MARECHAL DEODORO DA FONSECA")};
const QString kNomes[] = {QStringLiteral("JOSÉ CARLOS"), QStringLiteral("MARIA APARECIDA"), QStringLiteral("JOÃO PEDRO"),
                          QStringLiteral("ANA PAULA"), QStringLiteral("LUÍS FERNANDO"), QStringLiteral("CONCEIÇÃO")};
const QString kSobrenomes[] = {QStringLiteral("DA SILVA"), QStringLiteral("PEREIRA"), QStringLiteral("D'ÁVILA"),
                               QStringLiteral("GONÇALVES"), QStringLiteral("MARTINS"), QStringLiteral("ALVES")};

class Gerador {
public:
    Gerador(db::Connection &c, const TamanhoMunicipio &t) : c_(c), t_(t) {}

    void tudo()
    {
        entidades();
        pessoas();
        leis();
        fiscais();
        credores();
        orgaosOficiais();
        autorizadores();
        responsaveis();
    }

private:
    // With umComAchadoEm 10, rows 10, 20, 30 and so on carry a finding; 0 leaves every row clean.
    bool comAchado(int i) const { return t_.umComAchadoEm > 0 && i % t_.umComAchadoEm == 0; }
    // A share of the persons register, at least `minimo` rows.
    int parte(int divisor, int minimo) const { return std::max(minimo, t_.pessoas / divisor); }
    // The days cycle from 1 to 28: i 27 gives January 28, and i 28 gives January 1 again.
    static QDate emJaneiro(int i) { return QDate(2026, 1, 1 + i % 28); }

    void entidades()
    {
        c_.ExecSQL("INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, CODAUDESP, CGC, PODER) VALUES "
                   "(1, 'PREFEITURA MUNICIPAL DE SÃO BENTO', '1', ?, '46.523.015/0001-35', '02')",
                   QVariantList{QString::fromLatin1(kIdPessoaMunicipio)});
    }

    // Persons and companies; the findings cycle through the rules of the
    // register's check: a wrong check digit, no address, no CEP, a short
    // IBGE code, no name.
    void pessoas()
    {
        db::Statement p(c_, "INSERT INTO PR_PESSOAAM (TIPODOC, DOC, NOME, ENDERECO, IBGE, ENVIADO, DTENVIO, "
                            "EXCLUIDO_VESPRA, UF, CEP) VALUES (?, ?, ?, ?, ?, ?, ?, 'N', 'PR', ?)");
        for (int i = 1; i <= t_.pessoas; ++i) {
            // Every seventh row is a company with a CNPJ (document type 3); the rest are persons
            // with a CPF (type 2).
            const bool empresa = i % 7 == 0;
            QString doc = empresa ? cnpj(i) : cpf(i);
            QString nome = empresa ? QStringLiteral("COMÉRCIO DE MATERIAIS %1 LTDA").arg(i)
                                   : kNomes[i % 6] + ' ' + kSobrenomes[(i / 6) % 6] + QStringLiteral(" %1").arg(i);
            QString endereco = kRuas[i % 5] + QStringLiteral(", %1").arg(i % 2000 + 1);
            QString cep = QStringLiteral("%1-%2").arg(80000 + i % 9000).arg(i % 1000, 3, 10, QLatin1Char('0'));
            QVariant ibge = 4125506;
            if (comAchado(i)) {
                // With umComAchadoEm 10: row 10 loses its address, 20 its CEP, 30 gets the
                // five-digit IBGE code, 40 loses its name and 50 a valid check digit.
                switch ((i / std::max(1, t_.umComAchadoEm)) % 5) {
                // The last check digit is raised by one, modulo 10, so the document no longer
                // verifies.
                case 0: doc[doc.size() - 1] = QChar('0' + (doc.back().digitValue() + 1) % 10); break;
                case 1: endereco.clear(); break;
                case 2: cep.clear(); break;
                case 3: ibge = 41255; break;
                case 4: nome.clear(); break;
                }
            }
            // Nine in ten were sent before, each with the stamp of its
            // month's remittance.
            const bool enviada = i % 10 != 0;
            // The rows with i a multiple of 10 stay unsent with no stamp; the rest get day 10 of
            // month 1 + i % 12 of 2025.
            const QVariant quando = enviada ? QVariant(QDateTime(QDate(2025, 1 + i % 12, 10), QTime(17, 42, 5))) : QVariant();
            p.bindAll({empresa ? 3 : 2, doc, nome, endereco, ibge, QString::fromLatin1(enviada ? "S" : "N"), quando, cep});
            p.Execute();
        }
    }

    // Laws still to be sent; the findings: no date, a date after today, a
    // plan law whose first year is not the plan's.
    void leis()
    {
        db::Statement l(c_, "INSERT INTO PR_LEIATO (CODIGO, DRAV_CODIGO, DRAV_LEIATO, DRAV_CAD, TB, TIPO, ESCOPO, "
                            "TIPO_COD, ESCOPO_COD, DTLEI, ANOLEI, ANOINICIAL, EXCLUIDO_VESPRA) "
                            "VALUES (?, ?, ?, 'LEIS DIVERSAS', ?, 'LEI', 'DIVERSOS', ?, ?, ?, ?, '2026', 'N')");
        const QDate futura = QDate::currentDate().addYears(2);
        for (int i = 1; i <= t_.leis; ++i) {
            QVariant data = QDateTime(QDate(2025, 1 + i % 12, 1 + i % 28), QTime(0, 0));
            int escopo = 16 + i % 40;
            if (comAchado(i)) {
                // With umComAchadoEm 10: law 10 gets a date two years from today, law 20 scope
                // code 1, and law 30 no date.
                switch ((i / std::max(1, t_.umComAchadoEm)) % 3) {
                case 0: data = QVariant(); break;
                case 1: data = QDateTime(futura, QTime(0, 0)); break;
                case 2: escopo = 1; break;
                }
            }
            // The first laws are the ones the authorisers' appointments cite.
            const QString tabela = i <= 50 ? QStringLiteral("TABAUTORIZADOR") : QStringLiteral("CAD_LEISDIVERSAS");
            // Multiples of 3 take type code 105, the rest 1; ANOLEI is the date's year, or 2025
            // when the date is null.
            l.bindAll({i, i, QString::number(1000 + i), tabela, i % 3 ? 1 : 105, escopo, data,
                       QString::number(data.isNull() ? 2025 : data.toDateTime().date().year())});
            l.Execute();
        }
    }

    void fiscais()
    {
        db::Statement f(c_, "INSERT INTO CADFISCAL (CODIGO, NOME, CPF, CREA) VALUES (?, ?, ?, ?)");
        // For example, 1000 persons give 20 inspectors and 100 persons give the minimum of 3.
        for (int i = 1; i <= parte(50, 3); ++i) {
            f.bindAll({i, QStringLiteral("FISCAL DE OBRAS %1").arg(i), cpf(900000 + i),
                       QStringLiteral("PR-%1/D").arg(10000 + i)});
            f.Execute();
        }
    }

    // Creditors: the newspapers of the official organs and the module
    // responsibles; the tenders that contracted the newspapers.
    void credores()
    {
        db::Statement d(c_, "INSERT INTO DESFOR (CODIF, NOME, CODTIP, INSMF) VALUES (?, ?, ?, ?)");
        db::Statement l(c_, "INSERT INTO CADLIC (PROCLIC, NUMPRO, NUMLIC, DISCR, DATAE, EMPRESA, "
                            "ENVIOTCE, ANO, LICIT) VALUES (?, ?, ?, 'CONTRATAÇÃO DE PUBLICAÇÕES LEGAIS', "
                            "'2025-12-01', 1, '12', '2025', 'PREGÃO PRESENCIAL')");
        // At least kOrgaos creditors and tenders exist, so each organ's creditor and tender codes
        // find a row; odd codes are newspapers with a CNPJ (type 1), even ones accountants with a
        // CPF (type 2).
        for (int i = 1; i <= std::max(kOrgaos, parte(1000, 3)); ++i) {
            const bool empresa = i % 2;
            d.bindAll({i, empresa ? QStringLiteral("JORNAL REGIONAL %1 LTDA").arg(i) : QStringLiteral("CONTADOR %1").arg(i),
                       empresa ? 1 : 2, empresa ? cnpj(500000 + i) : cpf(700000 + i)});
            d.Execute();
            // The process number is the code zero-padded to six digits with "/25", such as
            // "000001/25".
            l.bindAll({QStringLiteral("%1/25").arg(i, 6, 10, QLatin1Char('0')), i, i});
            l.Execute();
        }
    }

    // A municipality publishes in a handful of official organs, whatever
    // its size.
    static constexpr int kOrgaos = 5;

    void orgaosOficiais()
    {
        const int orgaos = kOrgaos;
        db::Statement o(c_, "INSERT INTO PR_ORGAOOFICIAL (CODIGO, IDPESSOA, DTINI, NUMLIC, CODIF, TIPOORGAO, OBS, "
                            "DTBAIXA) VALUES (?, ?, ?, ?, ?, ?, ?, NULL)");
        for (int i = 1; i <= orgaos; ++i) {
            // Organ 5 is the mural kind (type 4), with neither tender nor creditor.
            const bool mural = i % 5 == 0;
            o.bindAll({i, QString::fromLatin1(kIdPessoaMunicipio), emJaneiro(i),
                       mural ? QVariant() : QVariant(i), mural ? QVariant() : QVariant(i),
                       mural ? 4 : 1, QStringLiteral("DIÁRIO OFICIAL DO MUNICÍPIO - EDIÇÃO %1").arg(i)});
            o.Execute();
        }
        db::Statement p(c_, "INSERT INTO PR_PUBLICACAO_ORGAO_OFICIAL (COD_LEIATO, DT_PUBL, COD_ORGAO) VALUES (?, ?, ?)");
        for (int i = 1; i <= parte(50, 3); ++i) {
            // The publications cycle through the laws from code 1 + i % leis and through the five
            // organs.
            p.bindAll({1 + i % t_.leis, emJaneiro(i), 1 + i % orgaos});
            p.Execute();
        }
    }

    // Expense authorisers: every one is sent in January; one in ten left
    // office in January.
    void autorizadores()
    {
        db::Statement a(c_, "INSERT INTO TABAUTORIZADOR (PODER, ORGAO, UNIDADE, CPF, NOME, SEQ, PORT, DTINI, DTFIM, "
                            "CODLO) VALUES ('02', ?, '01', ?, ?, ?, ?, ?, ?, ?)");
        // PORT cites laws 1 to 50, which leis marks TABAUTORIZADOR; CODLO joins power "02", the
        // two-digit organ and unit "01".
        for (int i = 1; i <= parte(200, 3); ++i) {
            const QString orgao = QStringLiteral("%1").arg(i % 99 + 1, 2, 10, QLatin1Char('0'));
            a.bindAll({orgao, cpf(800000 + i), QStringLiteral("SECRETÁRIO %1").arg(i), i, 1 + i % 50,
                       comAchado(i) ? QVariant() : QVariant(QDate(2025, 1 + i % 12, 1 + i % 28)),
                       i % 10 == 0 ? QVariant(emJaneiro(i)) : QVariant(), QStringLiteral("02") + orgao + "01"});
            a.Execute();
        }
    }

    // Module responsibles appointed and leaving in January.
    void responsaveis()
    {
        // The same count as the loop below, and never more than the creditors made, so 1 + i %
        // credores always names an existing creditor.
        const int credores = parte(1000, 3);
        db::Statement r(c_, "INSERT INTO PR_RESPONSAVELMODULO (CODIGO, IDPESSOA, CODIF, DATAINI, TIPORESP, MOTIVO, "
                            "DTBAIXA) VALUES (?, ?, ?, ?, ?, ?, ?)");
        for (int i = 1; i <= parte(1000, 3); ++i) {
            // Even responsibles were appointed on 2 January 2025 and leave in January with a
            // reason; odd ones start in January and stay.
            const bool saiu = i % 2 == 0;
            r.bindAll({i, QString::fromLatin1(kIdPessoaMunicipio), 1 + i % credores,
                       saiu ? QDate(2025, 1, 2) : emJaneiro(i), 1 + i % 3,
                       saiu ? QVariant(QStringLiteral("TÉRMINO DO MANDATO")) : QVariant(),
                       saiu ? QVariant(emJaneiro(i)) : QVariant()});
            r.Execute();
        }
    }

    db::Connection &c_;
    const TamanhoMunicipio &t_;
};

}  // namespace

bool geraMunicipio(const QString &fdb, const TamanhoMunicipio &t)
{
    // The Gerador lives for this call only, holding references to the connection and the sizes.
    return emTransacao(fdb, [&t](db::Connection &c) { Gerador(c, t).tudo(); });
}
