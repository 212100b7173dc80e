/*
 * Loads one court code table from the table-definition folder that CaminhoDB gives for "TD". The
 * dataset is closed first, so any failure leaves it closed.
 */
#include "core/TabelasTD.h"

#include "core/TrataErros.h"
#include "platform/data/ClientDataSet.h"
#include "platform/io/Paths.h"

bool carregaTabelaTD(TClientDataSet &ds, const QString &arquivo, const QString &indice)
{
    ds.Close();
    const QString caminho = findNoCase(CaminhoDB(QStringLiteral("TD")), arquivo);
    if (caminho.isEmpty())
        return false;
    try {
        // If the dataset is still not active after loading, it is opened explicitly.
        ds.LoadFromFile(caminho);
        if (!ds.Active())
            ds.Open();
        if (!indice.isEmpty())
            ds.setIndexFieldNames(indice);
        return true;
    } catch (const DatasetError &) {
        ds.Close();
        return false;
    }
}
