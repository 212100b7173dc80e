#include "validation/UMsg.h"

#include "core/Aguarde.h"
#include "core/BaseDados_TCE.h"
#include "core/LogErros.h"
#include "platform/data/ClientDataSet.h"

#include <array>

namespace {
QStringList faixa(int de, int ate)
{
    QStringList l;
    for (int i = de; i <= ate; ++i)
        l << QString::number(i);
    return l;
}

std::vector<TMSG::Par> categorias()
{
    std::vector<TMSG::Par> v;
    auto add = [&v](const QString &cat, const QStringList &objs) {
        for (const QString &o : objs)
            v.emplace_back(cat, o);
    };
    add(QStringLiteral("1"), {"1", "2", "3", "4", "5", "6", "7", "24", "26"});
    add(QStringLiteral("2"), {"8", "9"});
    add(QStringLiteral("3"), faixa(10, 14));
    add(QStringLiteral("4"), faixa(15, 23) << QStringLiteral("25"));
    add(QStringLiteral("999"), {"99999"});
    return v;
}
}  // namespace

const QStringList TMSG::MEDIDA_TCE = faixa(1, 13) << QStringLiteral("999");
const QStringList TMSG::OBJET_MILENIO_TCE = faixa(1, 8);
const std::vector<TMSG::Par> TMSG::CREDITO_ESCOPO_TCE = {{"1", "3"}, {"1", "55"}, {"3", "2"}, {"3", "9"},
                                                         {"4", "2"}, {"4", "9"},  {"5", "2"}, {"5", "9"}};
const QStringList TMSG::TIPOEXCLU_TCE = faixa(1, 12);
const QStringList TMSG::TIPOSERIE_TCE = faixa(1, 11) << QStringLiteral("99");
const std::vector<TMSG::Par> TMSG::CATEG_OBJ_TCE = categorias();
const QStringList TMSG::TIPODOCFINAN_TCE = {"1", "2", "3", "5", "6", "7", "8", "9", "10", "11", "13", "14", "15"};

bool TMSG::contem(const std::vector<Par> &tabela, const QString &a, const QString &b)
{
    for (const Par &p : tabela)
        if (p.first == a && p.second == b)
            return true;
    return false;
}

void TMSG::Log(const QString &ARQUIVO, const QString &DESCRICAO, const QString &RESOLVER, int LINHA)
{
    DM_TCE->_ProcessarMensagens();
    // A check run outside a module (the inconsistency dialog before its
    // first module) still has a log to write to.
    if (!DM_TCE->CdsLogErros.Active())
        DM_TCE->PreparaLogErros();
    AdicionaLog(ARQUIVO, LINHA, DESCRICAO, RESOLVER);
    DM_TCE->_ProcessarMensagens();
}

namespace {
// The description of a broken rule as the log keeps it. A check logs the
// same few texts over and over: the last ones made are handed out again,
// so the log's rows share one copy of each instead of a copy per row.
QString descricaoDaRegra(QAnyStringView codigo, QAnyStringView descricao)
{
    struct Feita {
        QString codigo, descricao, texto;
    };
    static std::array<Feita, 16> feitas;
    static size_t proxima = 0;
    for (const Feita &f : feitas)
        if (!f.texto.isNull() && QAnyStringView::equal(f.descricao, descricao) &&
            QAnyStringView::equal(f.codigo, codigo))
            return f.texto;
    Feita nova{codigo.toString(), descricao.toString(), QString()};
    nova.texto = codigo.isEmpty() ? nova.descricao : nova.codigo + QStringLiteral(": ") + nova.descricao;
    feitas[proxima] = std::move(nova);
    const QString texto = feitas[proxima].texto;
    proxima = (proxima + 1) % feitas.size();
    return texto;
}
}  // namespace

bool TMSG::Regras(const QString &ARQUIVO, int LINHA, std::initializer_list<Regra> regras)
{
    bool achou = false;
    for (const Regra &r : regras) {
        if (!r.quebrada)
            continue;
        Log(ARQUIVO, descricaoDaRegra(r.codigo, r.descricao), r.resolver.toString(), LINHA);
        achou = true;
    }
    return achou;
}

void TMSG::_Aguarde(const QString &Op, const QString &Msg, const QString &Msg2, int Total)
{
    Progresso(FrmAguarde, nullptr, Op, Msg, Msg2, Total);
}
