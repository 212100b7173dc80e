#pragma once
// The program the user views the generated text files with: a path kept in
// the user's configuration file, section "ORVANDEL2013", key BLOCO_NOTAS.
// Only this dialog reads and writes it.
#include <QDialog>

class QLineEdit;
class QPushButton;

class TfrmCaminhoNotas : public QDialog {
    Q_OBJECT
public:
    explicit TfrmCaminhoNotas(QWidget *parent = nullptr);
    QLineEdit *EdCaminho;
    QPushButton *BtnProcurar, *BtnSalvar;

    void FormShow();
    void BtnProcurarClick();
    // Writes the path as typed, empty included.
    void BtnSalvarClick();

protected:
    void showEvent(QShowEvent *e) override;
};
