#include "core/BaseDados_TCE.h"
#include "core/LogErros.h"
#include "export/DmGeraArquivos.h"
#include "export/Modulos.h"

void TDmGerar::ExecutaModulo(const ModuloExportacao &modulo)
{
    DM_TCE->PreparaLogErros();
    try {
        for (const LayoutDescrito &l : modulo.layouts) {
            if (!l.antesDoModulo)
                continue;
            if (PararProgresso)
                return;
            l.antesDoModulo(*this, l);
        }
        for (const LayoutDescrito &l : modulo.layouts) {
            if (PararProgresso)
                return;  // the module's log file keeps the last complete run
            GeraLayout(l);
        }
    } catch (...) {
        // A hand-written writer that failed half-way leaves its file open:
        // the run ends here, so the file is let go (its row stays at "being
        // written") instead of staying locked until the next run.
        abandonaArquivo();
        throw;
    }
    SalvaLogErros(modulo.log);
}

void TDmGerar::GERA_CADASTROS() { ExecutaModulo(moduloExportacao(QStringLiteral("GERA_CADASTROS"))); }
void TDmGerar::GERA_PLANEJAMENTO() { ExecutaModulo(moduloExportacao(QStringLiteral("GERA_PLANEJAMENTO"))); }
void TDmGerar::GERA_CONTABIL() { ExecutaModulo(moduloExportacao(QStringLiteral("GERA_CONTABIL"))); }
void TDmGerar::GERA_LICITACOES() { ExecutaModulo(moduloExportacao(QStringLiteral("GERA_LICITACOES"))); }
void TDmGerar::GERA_TESOURARIA() { ExecutaModulo(moduloExportacao(QStringLiteral("GERA_TESOURARIA"))); }
void TDmGerar::GERA_PATRIMONIO() { ExecutaModulo(moduloExportacao(QStringLiteral("GERA_PATRIMONIO"))); }
void TDmGerar::GERA_OBRAS() { ExecutaModulo(moduloExportacao(QStringLiteral("GERA_OBRAS"))); }
void TDmGerar::GERA_CONTRATOS() { ExecutaModulo(moduloExportacao(QStringLiteral("GERA_CONTRATOS"))); }
void TDmGerar::GERA_CONTROLE() { ExecutaModulo(moduloExportacao(QStringLiteral("GERA_CONTROLE"))); }
void TDmGerar::GERA_FOLHA() { ExecutaModulo(moduloExportacao(QStringLiteral("GERA_FOLHA"))); }
void TDmGerar::GERA_TRIBUTARIO() { ExecutaModulo(moduloExportacao(QStringLiteral("GERA_TRIBUTARIO"))); }
