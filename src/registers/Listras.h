#pragma once
// The striped grids of the editing forms: each grid paints its own cells,
// odd records in the pair's first colour and even ones in its second, black
// text, and the current row (whole-row rule) or the selected cell (cell
// rule) in the selection colour. Striping follows the record number, so
// after a sort the first row is still the odd colour. Such grids carry the
// Tag 99 and keep this look under the program's visual style.
#include <QColor>
#include <QStringList>

class QLabel;
class QWidget;
class TDBGrid;

struct ParListras {
    QColor impar, par;
};
// The pairs and selection colours the forms use.
ParListras parVerde();  // #EAF4EA and the window colour
ParListras parAreia();  // #DADAC5, #F9F9F7
ParListras parCinza();  // #EFEFE6, #F7F7EF
ParListras parTeal();   // #6BB6B6, #98CBCB
inline const QColor SelecaoAmarela(0xF7, 0xDE, 0x9C);
inline const QColor SelecaoLaranja(0xFF, 0xB6, 0x6C);
inline const QColor SelecaoLaranjaClara(0xFF, 0xCC, 0x66);

enum class RegraSelecao {
    LinhaInteira,  // the whole current row
    Celula,        // the selected cell (the row, in a grid that selects rows)
};

void listraGrade(TDBGrid *grade, const ParListras &par, const QColor &selecao, RegraSelecao regra);

// The columns of a striped grid from `desde` on (up to `ate`, when given)
// take the teal pair instead of the grid's own.
void colunasTeal(TDBGrid *grade, int desde, int ate = -1);

// A column of a striped grid whose cell is chosen from `itens` (a pick list).
void listaDeEscolha(TDBGrid *grade, int coluna, const QStringList &itens);

// A flag column ("S"/"N", empty counting as "N") of a striped grid: its
// cell shows a box 15 pixels from its left edge, ticked for "S", instead of
// the text; a click on the cell gives the row the other value and posts it;
// the cell is never typed into.
void colunaFlag(TDBGrid *grade, int coluna);

// The colour box beside a grid's legend, in the colour the grid marks with.
QLabel *caixaLegenda(QWidget *pai, const QColor &cor);
