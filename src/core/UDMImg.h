#pragma once
// The pictures the forms share: button glyphs in the usual sizes and the
// status pictures of the monthly generator's file list.
#include <QIcon>
#include <QList>
#include <QObject>

class TDMImg : public QObject {
public:
    TDMImg();
    ~TDMImg() override;
    // Status pictures by file status: 3 being written, 4 not selected,
    // 0 written with errors, 1 written, 2 without records, -1 stopped.
    QIcon Imagens(int status) const;
    // Standard glyphs in the sizes 16, 24, 26, 32 and 48 pixels.
    QIcon Glyph(const QString &name) const;
};

extern TDMImg *DMImg;

// The program's icon, in the title bar of its main window, its boxes and
// the forms it opens inside itself.
QIcon iconePrograma();
