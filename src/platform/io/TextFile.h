#pragma once
// Text files in Windows-1252, the code page of the court's files and of the
// accounting product's configuration: a character the code page lacks is
// written as "?".
#include <QByteArray>
#include <QString>

QByteArray encodeAnsi(const QString &text);
QString decodeAnsi(const QByteArray &bytes);
// Writes the whole file through a temporary one, so a full disk never leaves
// a truncated file; false when it could not be written.
bool writeAnsiFile(const QString &fileName, const QString &text, QString *error = nullptr);
