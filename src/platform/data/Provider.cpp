// The database side of the client dataset: reading a statement's rows with
// fields typed from the result's metadata, the table's index definitions,
// and writing the change log back with bound parameters.
#include "platform/data/ClientDataSet.h"
#include "platform/data/DataSetRow.h"
#include "platform/db/Transaction.h"
#include "platform/io/TextFile.h"

#include <QRegularExpression>
#include <exception>
#include <map>

namespace {

TFieldType fieldTypeOf(const db::Column &c)
{
    switch (c.type) {
    case db::FieldType::Text: return ftString;
    case db::FieldType::Integer: return ftInteger;
    case db::FieldType::Decimal: return ftBCD;
    case db::FieldType::Float: return ftFloat;
    case db::FieldType::Date: return ftDate;
    case db::FieldType::Time: return ftTime;
    case db::FieldType::Timestamp: return ftTimeStamp;
    case db::FieldType::Blob: return ftBlob;
    case db::FieldType::Memo: return ftMemo;
    case db::FieldType::Boolean: return ftBoolean;
    case db::FieldType::Unknown: break;
    }
    return ftString;
}

// A name as it goes into a statement: plain identifiers as they are (the
// server folds them to upper case), anything else quoted.
QString sqlName(const QString &name)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z][A-Za-z0-9_$]*$"));
    if (plain.match(name).hasMatch())
        return name;
    QString q = name;
    q.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + q + QLatin1Char('"');
}

// Table names as the system tables store them.
QString metadataName(const QString &name)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z][A-Za-z0-9_$]*$"));
    return plain.match(name).hasMatch() ? name.toUpper() : name;
}

Passagem passagemDe(const TFieldDef &d, const db::Column &c)
{
    switch (d.DataType) {
    case ftString: return c.type == db::FieldType::Text ? Passagem::Texto : Passagem::Converte;
    case ftMemo: return c.type == db::FieldType::Memo ? Passagem::Texto : Passagem::Converte;
    case ftInteger: return c.type == db::FieldType::Integer ? Passagem::Inteiro : Passagem::Converte;
    case ftBCD: return c.type == db::FieldType::Decimal && d.Size == c.scale ? Passagem::Igual : Passagem::Converte;
    case ftFloat: return c.type == db::FieldType::Float ? Passagem::Igual : Passagem::Converte;
    case ftDate: return c.type == db::FieldType::Date ? Passagem::Igual : Passagem::Converte;
    case ftTime: return c.type == db::FieldType::Time ? Passagem::Igual : Passagem::Converte;
    case ftTimeStamp: return c.type == db::FieldType::Timestamp ? Passagem::Igual : Passagem::Converte;
    case ftBoolean: return c.type == db::FieldType::Boolean ? Passagem::Igual : Passagem::Converte;
    default: return Passagem::Converte;
    }
}

// The value of column `coluna` of the fetched row as field `d` holds it:
// what TField::convertValue gives, without converting or copying again
// what already has the field's type.
QVariant valorDoCampo(db::Statement &s, int coluna, const TFieldDef &d, Passagem p)
{
    if (coluna < 0)
        return QVariant();
    switch (p) {
    case Passagem::Igual: return s.takeValue(coluna);
    case Passagem::Texto: {
        QVariant v = s.takeValue(coluna);
        if (!v.isValid())
            return v;
        if (v.typeId() != QMetaType::QString)
            return TField::convertValue(d.DataType, d.Size, v);
        // Empty text reads as null, and text is cut to the field's size.
        const QString *t = static_cast<const QString *>(v.constData());
        if (t->isEmpty())
            return QVariant();
        if (d.DataType == ftString && d.Size > 0 && t->size() > d.Size)
            return t->left(d.Size);
        return v;
    }
    case Passagem::Inteiro: {
        const QVariant &v = s.value(coluna);
        if (!v.isValid())
            return QVariant();
        // The column's own integer types without the general conversion.
        if (v.typeId() == QMetaType::LongLong)
            return QVariant(*static_cast<const qlonglong *>(v.constData()));
        if (v.typeId() == QMetaType::Int)
            return QVariant(qlonglong(*static_cast<const int *>(v.constData())));
        return QVariant(v.toLongLong());
    }
    case Passagem::Converte: break;
    }
    return TField::convertValue(d.DataType, d.Size, s.value(coluna));
}

}  // namespace

void TClientDataSet::setCommandText(const QString &sql)
{
    commandText_ = sql;
    // Parameters named in the text; values already given are kept.
    QStringList names;
    db::translateNamedParams(sql, &names);
    TParams fresh;
    for (const QString &n : names) {
        TParam &p = fresh.Add(n);
        if (TParam *old = Params.FindParam(n))
            p.Value = old->Value;
    }
    Params = fresh;
}

bool TClientDataSet::openFromDatabase()
{
    cursor_.reset();
    packets_.reset();
    forward_ = false;
    readCount_ = 0;
    // A forward-only read has no rows to sort or to pass over.
    if (Unidirectional && (!indexFieldNames_.trimmed().isEmpty() || filtered_))
        throw DatasetError(QStringLiteral("Operation not allowed on a unidirectional dataset"));
    auto statement = std::make_unique<db::Statement>(*Connection, commandText_);  // connects on first use
    db::Statement &s = *statement;
    // Without OnFetchProgress the statement is prepared here; with it, on
    // the database's thread with the open, while OnFetchProgress is asked.
    if (!OnFetchProgress)
        s.paramCount();
    for (const QString &n : s.paramNames()) {
        TParam *p = Params.FindParam(n);
        if (!p)
            throw DatasetError(QStringLiteral("No value for parameter '%1'").arg(n));
        s.bind(n, p->Value);
    }
    // The database prepares the first row on a thread of its own while
    // OnFetchProgress is asked; false when it said to stop.
    auto abre = [&] {
        if (!OnFetchProgress) {
            s.Open();
            return true;
        }
        bool goOn = true;
        try {
            s.Open([&] { return goOn = OnFetchProgress(*this); });
        } catch (const db::DbError &e) {
            if (goOn || !e.isCancelled())
                throw;
        }
        return goOn;
    };

    if (!abre())
        return false;  // stopped before the first row

    const std::vector<db::Column> cols = s.columns();
    // Which column feeds which field: the caller's persistent fields by name,
    // otherwise one field per column as the metadata describes it.
    std::vector<TFieldDef> defs;
    std::vector<int> source;
    persistentFields_ = FieldDefs.Count() > 0;
    if (persistentFields_) {
        for (const TFieldDef &d : FieldDefs) {
            if (d.FieldKind != fkData) {
                defs.push_back(d);
                source.push_back(-1);
                continue;
            }
            int found = -1;
            for (size_t i = 0; i < cols.size() && found < 0; ++i)
                if (cols[i].name.compare(d.Name, Qt::CaseInsensitive) == 0)
                    found = int(i);
            if (found < 0)
                throw DatasetError((Name().isEmpty() ? QString() : Name() + QStringLiteral(": ")) +
                                   QStringLiteral("Field '%1' not found").arg(d.Name));
            TFieldDef def = d;
            def.Origin = cols[size_t(found)].field;
            def.OriginRelation = cols[size_t(found)].relation;
            defs.push_back(def);
            source.push_back(found);
        }
    } else {
        const bool rule = keyColumnRuleActive();
        for (size_t i = 0; i < cols.size(); ++i) {
            const db::Column &c = cols[i];
            TFieldDef d;
            d.Name = c.name;
            // A second column of the same name ("A.ID, B.ID") becomes ID_1.
            for (int n = 1; std::any_of(defs.begin(), defs.end(), [&](const TFieldDef &o) {
                     return o.Name.compare(d.Name, Qt::CaseInsensitive) == 0;
                 });
                 ++n)
                d.Name = c.name + QStringLiteral("_%1").arg(n);
            d.DataType = fieldTypeOf(c);
            d.Size = d.DataType == ftString ? c.size : d.DataType == ftBCD ? c.scale
                     : d.DataType == ftInteger ? c.size : 0;
            // Required as the metadata says, except the technical key columns.
            d.Required = !c.nullable && !(rule && isTechnicalKeyColumn(c.name));
            d.Origin = c.field;
            d.OriginRelation = c.relation;
            defs.push_back(d);
            source.push_back(int(i));
        }
    }
    std::vector<Passagem> passagem;
    for (size_t i = 0; i < defs.size(); ++i)
        passagem.push_back(source[i] < 0 ? Passagem::Converte : passagemDe(defs[i], cols[size_t(source[i])]));
    metaTable_ = cols.empty() ? QString() : cols.front().relation;
    indexDefs_.clear();
    indexDefsLoaded_ = false;

    if (Unidirectional) {
        // One row, refilled by every fetch; the cursor stays open.
        clearRows();
        installFields(defs, persistentFields_);
        auto cursor = std::make_unique<ForwardCursor>();
        cursor->statement = std::move(statement);
        cursor->defs = std::move(defs);
        cursor->source = std::move(source);
        cursor->passagem = std::move(passagem);
        auto row = std::make_unique<Row>();
        row->values.resize(cursor->defs.size());
        row->order = 1;
        store_.push_back(std::move(row));
        cursor_ = std::move(cursor);
        forward_ = true;
        if (!fetchForward())
            store_.clear();
        return true;
    }

    // Rows in an order or through a filter are all read at once.
    const bool byPackets = PacketRecords > 0 && indexFieldNames_.trimmed().isEmpty() && !filtered_;
    auto le = [&] {
        auto r = std::make_unique<Row>();
        r->values.reserve(defs.size());
        for (size_t i = 0; i < defs.size(); ++i)
            r->values.push_back(valorDoCampo(s, source[i], defs[i], passagem[i]));
        return r;
    };
    std::vector<std::unique_ptr<Row>> rows;
    std::unique_ptr<Row> ahead;
    double order = 0;
    while (s.Fetch()) {
        auto r = le();
        if (byPackets && int(rows.size()) == PacketRecords) {
            ahead = std::move(r);
            break;
        }
        r->order = ++order;
        rows.push_back(std::move(r));
        if (rows.size() % kFetchBatch == 0)
            soltaUmaFatia();
        if (OnFetchProgress && rows.size() % kFetchBatch == 0 && !OnFetchProgress(*this)) {
            soltaLinhas(std::move(rows));
            return false;  // nothing of the read stays: the dataset is as closed as before
        }
    }
    clearRows();
    installFields(defs, persistentFields_);
    store_ = std::move(rows);
    if (ahead) {
        auto c = std::make_unique<ForwardCursor>();
        c->statement = std::move(statement);
        c->defs = std::move(defs);
        c->source = std::move(source);
        c->passagem = std::move(passagem);
        c->ahead = std::move(ahead);
        packets_ = std::move(c);
    }
    return true;
}

int TClientDataSet::readPacket(int rows)
{
    if (!packets_)
        return 0;
    ForwardCursor &c = *packets_;
    int read = 0;
    try {
        while ((rows < 0 || read < rows) && c.ahead) {
            std::unique_ptr<Row> r = std::move(c.ahead);
            r->order = store_.empty() ? 1.0 : store_.back()->order + 1.0;
            if (hasComputedFields())
                computeFields(r->values);
            Row *novo = r.get();
            store_.push_back(std::move(r));
            if (indexFields_.empty() && !filtered_)
                view_.push_back(novo);  // the natural order: last
            else
                placeInView(novo);
            ++read;
            if (c.statement->Fetch()) {
                c.ahead = std::make_unique<Row>();
                c.ahead->values.reserve(c.defs.size());
                for (size_t i = 0; i < c.defs.size(); ++i)
                    c.ahead->values.push_back(valorDoCampo(*c.statement, c.source[i], c.defs[i], c.passagem[i]));
            }
        }
    } catch (...) {
        packets_.reset();  // the rows read so far stay
        throw;
    }
    if (!c.ahead)
        packets_.reset();  // the end of the rows: the statement's work is over
    if (read > 0 && !view_.empty())
        eof_ = false;  // the cursor is no longer on the last row
    return read;
}

bool TClientDataSet::fetchForward()
{
    if (!cursor_ || store_.empty())
        return false;
    ForwardCursor &c = *cursor_;
    bool lida = false;
    try {
        lida = c.statement->Fetch();
    } catch (...) {
        cursor_.reset();
        throw;
    }
    if (!lida) {
        cursor_.reset();  // the end of the rows: the statement's work is over
        return false;
    }
    std::vector<QVariant> &values = store_.front()->values;
    for (size_t i = 0; i < c.defs.size(); ++i)
        values[i] = valorDoCampo(*c.statement, c.source[i], c.defs[i], c.passagem[i]);
    ++readCount_;
    if (hasComputedFields())
        computeFields(values);
    return true;
}

void TClientDataSet::Refresh()
{
    checkActive();
    checkBidirectional();
    checkBrowseMode();
    if (ChangeCount() > 0)
        throw DatasetError(QStringLiteral("Must apply updates before refreshing data"));
    if (commandText_.trimmed().isEmpty() || !Connection)
        return;
    const int recNo = RecNo();
    const bool persistent = persistentFields_;
    openFromDatabase();
    persistentFields_ = persistent;
    indexFields_ = fieldNosOf(indexFieldNames_);
    // The packets up to the row the cursor stood on.
    while (packets_ && int(store_.size()) < recNo)
        readPacket(PacketRecords);
    rebuildView();
    moveTo(recNo - 1);
    bof_ = eof_ = view_.empty();
    notify(deDataSetChange);
}

// ------------------------------------------------------------ index metadata

const std::vector<TIndexDef> &TClientDataSet::IndexDefs()
{
    if (!indexDefsLoaded_) {
        loadIndexDefs();
        indexDefs_.insert(indexDefs_.end(), addedIndexes_.begin(), addedIndexes_.end());
    }
    return indexDefs_;
}

void TClientDataSet::AddIndex(const QString &name, const QString &fields, TIndexOptions options)
{
    if (Active())
        fieldNosOf(fields);  // an unknown field fails here, not at the next Post
    addedIndexes_.push_back(TIndexDef{name, fields, options});
    indexDefsLoaded_ = false;
}

void TClientDataSet::loadIndexDefs()
{
    indexDefs_.clear();
    indexDefsLoaded_ = true;
    const QString table = metadataName(ProviderTable.isEmpty() ? metaTable_ : ProviderTable);
    if (!Connection || table.isEmpty())
        return;
    db::Statement s(*Connection, QStringLiteral(
        "SELECT TRIM(I.RDB$INDEX_NAME), I.RDB$UNIQUE_FLAG, I.RDB$INDEX_TYPE, TRIM(S.RDB$FIELD_NAME), "
        "TRIM(C.RDB$CONSTRAINT_TYPE) "
        "FROM RDB$INDICES I "
        "JOIN RDB$INDEX_SEGMENTS S ON S.RDB$INDEX_NAME = I.RDB$INDEX_NAME "
        "LEFT JOIN RDB$RELATION_CONSTRAINTS C ON C.RDB$INDEX_NAME = I.RDB$INDEX_NAME "
        "WHERE I.RDB$RELATION_NAME = ? AND COALESCE(I.RDB$INDEX_INACTIVE, 0) = 0 "
        "ORDER BY I.RDB$INDEX_NAME, S.RDB$FIELD_POSITION"));
    s.bind(0, table);
    s.Open();
    QStringList firstColumns;
    while (s.Fetch()) {
        const QString name = s.value(0).toString();
        const QString column = s.value(3).toString();
        if (!indexDefs_.empty() && indexDefs_.back().Name == name) {
            indexDefs_.back().Fields += QLatin1Char(';') + column;
            continue;
        }
        TIndexDef d;
        d.Name = name;
        d.Fields = column;
        const QString constraint = s.value(4).toString();
        if (constraint == QLatin1String("PRIMARY KEY"))
            d.Options |= ixPrimary | ixUnique;
        else if (s.value(1).toInt() == 1)
            d.Options |= ixUnique;
        if (s.value(2).toInt() == 1)
            d.Options |= ixDescending;
        indexDefs_.push_back(d);
    }
    // An index entered through a technical key column is never a key; its
    // direction stays as the database says.
    if (keyColumnRuleActive())
        for (TIndexDef &d : indexDefs_)
            if (isTechnicalKeyColumn(d.Fields.section(QLatin1Char(';'), 0, 0)) || isTechnicalKeyColumn(d.Fields))
                d.Options &= ~(ixPrimary | ixUnique);
}

QStringList TClientDataSet::resolveKeyFields()
{
    QStringList keys;
    for (const QString &k : KeyFields.split(QLatin1Char(';')))
        if (!k.trimmed().isEmpty())
            keys << FieldByName(k.trimmed())->FieldName();
    if (!keys.isEmpty())
        return keys;
    for (const auto &f : fields_)
        if (f->ProviderFlags & pfInKey)
            keys << f->FieldName();
    if (!keys.isEmpty())
        return keys;
    const TIndexDef *best = nullptr;
    for (const TIndexDef &d : IndexDefs())
        if ((d.Options & ixPrimary) || ((d.Options & ixUnique) && !best))
            if (!best || !(best->Options & ixPrimary))
                best = &d;
    if (!best)
        return keys;
    for (const QString &column : best->Fields.split(QLatin1Char(';'))) {
        const TField *match = nullptr;
        for (const auto &f : fields_)
            if (f->Origin.compare(column, Qt::CaseInsensitive) == 0)
                match = f.get();
        if (!match)
            return {};  // the key is not among the fields read
        keys << match->FieldName();
    }
    return keys;
}

// ------------------------------------------------------------ apply updates

namespace {

struct Change {
    TClientDataSet::Row *row;
    TUpdateKind kind;
};

// The database's code page lacks a character of a text the row holds (an
// emoji, Chinese, a line separator): the user is told which field holds it,
// in place of the engine's own English text.
QString textoNaoAceito(const db::DbError &e, const std::vector<const TField *> &colunas,
                       const std::vector<QVariant> &valores)
{
    if (!e.hasCode(db::kErroTransliteracao))
        return e.message();
    for (const TField *f : colunas) {
        const QVariant &v = valores[size_t(f->Index())];
        if (v.typeId() != QMetaType::QString)
            continue;
        const QString c = primeiroForaAnsi(v.toString());
        if (c.isEmpty())
            continue;
        const QString nome = f->DisplayLabel.isEmpty() ? f->FieldName() : f->DisplayLabel;
        const QString mostrado = caractereVisivel(c);
        return QStringLiteral("O campo \"") + nome + QStringLiteral("\" contém um caractere que o banco de dados não aceita (") +
               mostrado + QStringLiteral("). Retire-o e grave novamente.");
    }
    return db::kTextoNaoAceito;
}

}  // namespace

int TClientDataSet::ApplyUpdates(int MaxErrors)
{
    checkActive();
    checkBrowseMode();
    if (ChangeCount() == 0)
        return 0;
    if (!Connection)
        throw DatasetError(QStringLiteral("Missing data provider or data packet"));
    const QString table = ProviderTable.isEmpty() ? metaTable_ : ProviderTable;
    if (table.isEmpty())
        throw DatasetError(QStringLiteral("Unable to resolve database update: no table name"));

    std::vector<const TField *> columns;  // the fields that are columns of the table
    for (const auto &f : fields_)
        if (!f->Origin.isEmpty() &&
            (f->OriginRelation.isEmpty() || f->OriginRelation.compare(table, Qt::CaseInsensitive) == 0))
            columns.push_back(f.get());
    std::vector<const TField *> keys;
    for (const QString &k : resolveKeyFields())
        keys.push_back(FieldByName(k));
    if (keys.empty() && UpdateMode != upWhereAll)
        throw DatasetError(QStringLiteral("Unable to find record. No key specified"));

    // Deletes first, so that a key freed by a delete can be taken by an insert.
    std::vector<Change> changes;
    for (const auto &r : deleted_)
        changes.push_back({r.get(), ukDelete});
    for (const auto &r : store_)
        if (r->status == Row::Modified)
            changes.push_back({r.get(), ukModify});
    for (const auto &r : store_)
        if (r->status == Row::Inserted)
            changes.push_back({r.get(), ukInsert});

    std::map<QString, std::unique_ptr<db::Statement>> prepared;
    auto run = [&](const QString &sql, const QVariantList &params) {
        auto &st = prepared[sql];
        if (!st)
            st = std::make_unique<db::Statement>(*Connection, sql);
        st->bindAll(params);
        return st->Execute();
    };
    auto isKey = [&](const TField *f) { return std::find(keys.begin(), keys.end(), f) != keys.end(); };
    auto where = [&](const std::vector<QVariant> &orig, const std::vector<QVariant> *now, QVariantList &params) {
        QStringList terms;
        for (const TField *f : columns) {
            const size_t no = size_t(f->Index());
            bool use = false;
            if (UpdateMode == upWhereKeyOnly)
                use = isKey(f);
            else if (UpdateMode == upWhereChanged)
                use = isKey(f) || (now && (*now)[no] != orig[no]);
            else
                use = (f->ProviderFlags & pfInWhere) || isKey(f);
            if (!use || f->DataType() == ftBlob || f->DataType() == ftMemo)
                continue;
            const QString col = sqlName(f->Origin);
            if (!orig[no].isValid()) {
                // An empty text is read as null; the column may hold either.
                terms << (f->DataType() == ftString ? QStringLiteral("(%1 IS NULL OR %1 = '')").arg(col)
                                                    : col + QStringLiteral(" IS NULL"));
            } else {
                terms << col + QStringLiteral(" = ?");
                params << orig[no];
            }
        }
        return terms.join(QStringLiteral(" AND "));
    };

    struct Failure {
        Row *row;
        TUpdateKind kind;
        EReconcileError error;
    };
    std::vector<Failure> failures;
    std::vector<Change> applied;
    // All rows or none: in the caller's transaction the rows of a refused
    // apply are undone without touching the caller's own work.
    db::TransactionGuard transacao(*Connection, db::TransactionGuard::Savepoint);
    bool overLimit = false;
    try {
        for (const Change &c : changes) {
            QVariantList params;
            QString sql;
            if (c.kind == ukInsert) {
                QStringList names, marks;
                for (const TField *f : columns)
                    if ((f->ProviderFlags & pfInUpdate) && c.row->values[size_t(f->Index())].isValid()) {
                        names << sqlName(f->Origin);
                        marks << QStringLiteral("?");
                        params << c.row->values[size_t(f->Index())];
                    }
                sql = names.isEmpty() ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(sqlName(table))
                                      : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                            .arg(sqlName(table), names.join(QStringLiteral(", ")),
                                                 marks.join(QStringLiteral(", ")));
            } else if (c.kind == ukModify) {
                QStringList sets;
                for (const TField *f : columns) {
                    const size_t no = size_t(f->Index());
                    if ((f->ProviderFlags & pfInUpdate) && c.row->values[no] != c.row->original[no]) {
                        sets << sqlName(f->Origin) + QStringLiteral(" = ?");
                        params << c.row->values[no];
                    }
                }
                if (sets.isEmpty()) {
                    applied.push_back(c);
                    continue;
                }
                const QString w = where(c.row->original, &c.row->values, params);
                sql = QStringLiteral("UPDATE %1 SET %2 WHERE %3").arg(sqlName(table), sets.join(QStringLiteral(", ")), w);
                if (w.isEmpty())
                    sql.clear();
            } else {
                const QString w = where(c.row->values, nullptr, params);
                sql = w.isEmpty() ? QString() : QStringLiteral("DELETE FROM %1 WHERE %2").arg(sqlName(table), w);
            }
            try {
                if (sql.isEmpty())  // nothing identifies the row: never touch the whole table
                    failures.push_back({c.row, c.kind, EReconcileError(QStringLiteral("Unable to find record. No key specified"))});
                else if (run(sql, params) == 0 && c.kind != ukInsert)
                    failures.push_back({c.row, c.kind, EReconcileError(QStringLiteral("Record not found or changed by another user"))});
                else
                    applied.push_back(c);
            } catch (const db::DbError &e) {
                const QString texto = textoNaoAceito(e, columns, c.row->values);
                failures.push_back(
                    {c.row, c.kind, EReconcileError(texto, e.errorCode(), e.sqlCode(), texto == e.message())});
            }
            if (MaxErrors >= 0 && int(failures.size()) > MaxErrors) {
                overLimit = true;
                break;
            }
        }
        prepared.clear();
        if (overLimit) {
            // Too many failures: none of the rows is written, all stay pending.
            applied.clear();
            transacao.Rollback();
        } else {
            transacao.Commit();
        }
    } catch (const db::DbError &e) {
        prepared.clear();
        throw DatasetError(e.message());  // the guard undoes the rows on its way out
    }

    // Applied rows leave the change log, unless the caller keeps them there
    // until its own transaction is committed.
    Row *current = currentRow();
    std::vector<int> keyNos;
    for (const TField *k : keys)
        keyNos.push_back(k->Index());
    for (const Change &c : applied) {
        if (KeepAppliedPending)
            continue;
        if (c.kind == ukDelete) {
            deleted_.erase(std::find_if(deleted_.begin(), deleted_.end(), [&](const auto &r) { return r.get() == c.row; }));
            continue;
        }
        c.row->status = Row::Unchanged;
        c.row->original.clear();
    }
    // The rows are written whatever the re-reading finds: a row that cannot
    // be read back still leaves the change log, and the failure is raised
    // once the dataset is in order.
    std::exception_ptr refreshError;
    if (RefreshAfterApply && !keyNos.empty())
        for (const Change &c : applied)
            if (c.kind != ukDelete) {
                try {
                    refreshRow(c.row, table, keyNos);
                } catch (...) {
                    if (!refreshError)
                        refreshError = std::current_exception();
                }
            }
    bool stop = false;
    // Rows given up stay alive until the view no longer lists them: a later
    // handler may still read the dataset's current row.
    std::vector<std::unique_ptr<Row>> dropped;
    for (Failure &f : failures) {
        TReconcileAction action = raSkip;
        if (OnReconcileError && !stop) {
            try {
                OnReconcileError(*this, f.error, f.kind, action);
            } catch (...) {
                rebuildView();  // before the rows given up so far are freed
                moveTo(cur_);
                throw;
            }
        }
        if (action == raAbort)
            stop = true;
        if (action == raCancel || action == raRefresh) {
            if (f.kind == ukModify) {
                f.row->values = f.row->original;
                f.row->original.clear();
                f.row->status = Row::Unchanged;
            } else if (f.kind == ukInsert) {
                if (current == f.row)
                    current = nullptr;
                auto it = std::find_if(store_.begin(), store_.end(), [&](const auto &r) { return r.get() == f.row; });
                dropped.push_back(std::move(*it));
                store_.erase(it);
            } else {
                auto it = std::find_if(deleted_.begin(), deleted_.end(), [&](const auto &r) { return r.get() == f.row; });
                (*it)->status = Row::Unchanged;
                store_.push_back(std::move(*it));
                deleted_.erase(it);
                std::stable_sort(store_.begin(), store_.end(), [](const auto &a, const auto &b) { return a->order < b->order; });
            }
        }
    }
    rebuildView();
    const int pos = current ? viewPosOf(current) : -1;
    moveTo(pos >= 0 ? pos : cur_);
    if (view_.empty())
        bof_ = eof_ = true;
    notify(deDataSetChange);
    if (refreshError)
        std::rethrow_exception(refreshError);
    return int(failures.size());
}

void TClientDataSet::refreshRow(Row *row, const QString &table, const std::vector<int> &keyNos)
{
    QStringList cols, terms;
    std::vector<int> nos;
    for (const auto &f : fields_)
        if (!f->Origin.isEmpty() &&
            (f->OriginRelation.isEmpty() || f->OriginRelation.compare(table, Qt::CaseInsensitive) == 0)) {
            cols << sqlName(f->Origin);
            nos.push_back(f->Index());
        }
    QVariantList params;
    for (int no : keyNos) {
        const TField *f = fields_[size_t(no)].get();
        if (f->Origin.isEmpty() || !row->values[size_t(no)].isValid())
            return;  // a key the database assigns cannot find the row again
        terms << sqlName(f->Origin) + QStringLiteral(" = ?");
        params << row->values[size_t(no)];
    }
    db::Statement s(*Connection, QStringLiteral("SELECT %1 FROM %2 WHERE %3")
                                     .arg(cols.join(QStringLiteral(", ")), sqlName(table), terms.join(QStringLiteral(" AND "))));
    s.bindAll(params);
    s.Open();
    if (s.Fetch())
        for (size_t i = 0; i < nos.size(); ++i) {
            const TField *f = fields_[size_t(nos[i])].get();
            row->values[size_t(nos[i])] = TField::convertValue(f->DataType(), f->Size(), s.value(int(i)));
        }
    s.Close();
}
