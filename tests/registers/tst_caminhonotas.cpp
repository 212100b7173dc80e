/*
 * Tests the dialog that stores the path of the program used to open notes. A fixture program world
 * supplies queued file-dialog answers and records shown messages. The path must read empty when
 * the setting is absent, be written to the user's ini file exactly as picked, be shown again by a
 * new form, and be written as an empty value when the field is cleared.
 */
#include "common/TestRegistry.h"
#include "core/TrataErros.h"
#include "fixtures/MundoPrograma.h"
#include "platform/io/IniFile.h"
#include "registers/UCaminhoNotas.h"

#include <QLineEdit>
#include <QTest>

namespace {

// Reads the saved value straight from the ini file, not from the form. The "(ausente)" default
// separates a missing key from a key saved with an empty value.
QString gravado()
{
    return TIniFile(arquivoIni(camIniUsuario())).ReadString("ORVANDEL2013", "BLOCO_NOTAS", "(ausente)");
}

}  // namespace

class TestCaminhoNotas : public QObject {
    Q_OBJECT
private slots:
    // Without the section the path is empty; a picked program is saved as
    // it stands and shown again; an empty path is saved empty.
    void thePathIsKeptInTheUsersConfiguration()
    {
        orvtest::MundoPrograma m("2026", QString());
        {
            // The inner scope destroys the first form before the second one is shown, so the path
            // the second form displays can only have come from the ini file.
            TfrmCaminhoNotas frm;
            frm.FormShow();
            QCOMPARE(frm.EdCaminho->text(), QString());
            m.dialogs.files.enqueue("C:\\Program Files\\Editor D'Água\\editor.exe");
            frm.BtnProcurarClick();
            QCOMPARE(m.dialogs.fileRequests, QStringList{"Aplicativos|*.exe"});
            frm.BtnSalvarClick();
            QCOMPARE(m.textos(), QStringList{": Parâmetro Salvo Com Sucesso!"});
            QCOMPARE(gravado(), QStringLiteral("C:\\Program Files\\Editor D'Água\\editor.exe"));
        }
        TfrmCaminhoNotas frm;
        frm.FormShow();
        QCOMPARE(frm.EdCaminho->text(), QStringLiteral("C:\\Program Files\\Editor D'Água\\editor.exe"));
        frm.BtnProcurarClick();  // cancelled: the path stays
        QCOMPARE(frm.EdCaminho->text(), QStringLiteral("C:\\Program Files\\Editor D'Água\\editor.exe"));
        frm.EdCaminho->clear();
        frm.BtnSalvarClick();
        // Comparing with an empty string rather than "(ausente)" shows that the key is rewritten
        // with an empty value, not removed.
        QCOMPARE(gravado(), QString());
    }
};

ORV_TEST(TestCaminhoNotas)
#include "tst_caminhonotas.moc"
