#pragma once
// A grid cell's look as the grid decides it, in one text a table of cases
// compares: "background/text" colours ("#RRGGBB", "-" for the view's own),
// then what else the look sets: " sublinhado", " negrito", " esquerda",
// " centro", " direita", " caixa:<0|1>@<indent>" and the text a display
// format gives, as " =<text>".
#include "platform/ui/DataControls.h"

#include <QString>
#include <QTest>

inline QString aparencia(const TDBGrid &grade, int linha, int coluna, bool selecionada = false)
{
    const TCellLook l = grade.cellLook(linha, coluna, selecionada);
    auto cor = [](const QColor &c) { return c.isValid() ? c.name().toUpper() : QStringLiteral("-"); };
    QString r = cor(l.Background) + QLatin1Char('/') + cor(l.Text);
    if (l.Underline)
        r += QStringLiteral(" sublinhado");
    if (l.Bold)
        r += QStringLiteral(" negrito");
    if (l.Alignment & Qt::AlignLeft)
        r += QStringLiteral(" esquerda");
    if (l.Alignment & Qt::AlignHCenter)
        r += QStringLiteral(" centro");
    if (l.Alignment & Qt::AlignRight)
        r += QStringLiteral(" direita");
    if (l.CheckBox >= 0)
        r += QStringLiteral(" caixa:%1@%2").arg(l.CheckBox).arg(l.CheckIndent);
    if (!l.DisplayFormat.isEmpty())
        r += QStringLiteral(" =") + grade.cellText(linha, coluna, l);
    return r;
}

// A table of cells: the columns "linha", "coluna", "selecionada" and
// "esperado", after the table's own; celula() reads the current row's.
struct Celula {
    int linha = 0, coluna = 0;
    bool selecionada = false;
    QString esperado;
};

inline void colunasCelula()
{
    QTest::addColumn<int>("linha");
    QTest::addColumn<int>("coluna");
    QTest::addColumn<bool>("selecionada");
    QTest::addColumn<QString>("esperado");
}

inline Celula celula()
{
    Celula c;
    c.linha = *static_cast<int *>(QTest::qData("linha", qMetaTypeId<int>()));
    c.coluna = *static_cast<int *>(QTest::qData("coluna", qMetaTypeId<int>()));
    c.selecionada = *static_cast<bool *>(QTest::qData("selecionada", qMetaTypeId<bool>()));
    c.esperado = *static_cast<QString *>(QTest::qData("esperado", qMetaTypeId<QString>()));
    return c;
}

inline QString aparencia(const TDBGrid &grade, const Celula &c)
{
    return aparencia(grade, c.linha, c.coluna, c.selecionada);
}
