// The client dataset's rows, cursor, edit states, change log and indexes.
#include "platform/data/ClientDataSet.h"

#include "platform/data/DataSetRow.h"

#include <QCoreApplication>
#include <QFile>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <deque>

namespace {
// Returned by reference from currentValue when no row is current, so it must outlive every call; a
// function-local temporary would not.
const QVariant kNull;

// The message every checkActive failure carries.
QString closedText()
{
    return QStringLiteral("Cannot perform this operation on a closed dataset");
}

QString unidirectionalText()
{
    return QStringLiteral("Operation not allowed on a unidirectional dataset");
}
}  // namespace

namespace {
// Rows let go of, freed a slice at a time whenever the window takes its
// events, between the run's rows or once it is idle: freeing a hundred
// thousand rows at once holds the window for a tenth of a second, and a
// thread of its own to free them fights the window over the allocator.
class Soltura {
public:
    // One queue for the whole process, built on first use; the timer lambdas capture `this`, which
    // stays valid because the static lives until the program ends.
    static Soltura &instancia()
    {
        static Soltura s;
        return s;
    }

    // Takes ownership of a batch and queues it behind the older ones; agendada_ keeps at most one
    // zero-delay timer pending, so several batches handed over in one turn still get a single
    // scheduled slice.
    void entrega(std::vector<std::unique_ptr<TClientDataSet::Row>> &&linhas)
    {
        lotes_.push_back(std::move(linhas));
        if (!agendada_) {
            agendada_ = true;
            QTimer::singleShot(0, QCoreApplication::instance(), [this] { fatia(); });
        }
    }

    // Frees up to `kFatia` rows now, the oldest first.
    void fatiaAgora()
    {
        // Counts rows freed across batches. For example, with batches of 600 and 3000, the first
        // pass frees all 600 and pops that batch, and the second frees 424 of the 3000, leaving
        // 2576 for the next slice.
        size_t n = 0;
        while (!lotes_.empty() && n < kFatia) {
            auto &lote = lotes_.front();
            // What is still allowed in this slice, capped by what this batch holds.
            const size_t parte = std::min(kFatia - n, lote.size());
            lote.resize(lote.size() - parte);  // from the end: nothing moves
            n += parte;
            if (lote.empty())
                lotes_.pop_front();
        }
    }

    // Lets soltaUmaFatia skip the call when nothing waits.
    bool vazia() const { return lotes_.empty(); }

    // A slice costs the window about a millisecond.
    static constexpr size_t kFatia = 1024;

private:
    // The timer's callback. The flag is cleared before freeing and set again only while batches
    // remain, so each pass through the event loop frees one slice of kFatia rows until the queue
    // is empty.
    void fatia()
    {
        agendada_ = false;
        fatiaAgora();
        if (!lotes_.empty()) {
            agendada_ = true;
            QTimer::singleShot(0, QCoreApplication::instance(), [this] { fatia(); });
        }
    }

    // Front is the oldest batch. A deque lets whole batches be popped from the front without
    // moving the others.
    std::deque<std::vector<std::unique_ptr<TClientDataSet::Row>>> lotes_;
    bool agendada_ = false;
};
}  // namespace

// Lets a long run free a slice between its rows without waiting for the event loop. It works only
// on the application's thread, the one thread that touches the queue and owns its timers;
// elsewhere, or with no application object, it does nothing.
void soltaUmaFatia()
{
    QCoreApplication *app = QCoreApplication::instance();
    if (!app || QThread::currentThread() != app->thread())
        return;  // the rows wait on the window's thread
    Soltura &s = Soltura::instancia();
    if (!s.vazia())
        s.fatiaAgora();
}

// With 1500 rows, or off the main thread, the rows are destroyed right here. With 5000 rows they
// are queued and freed over five slices: four of 1024 and one of 904.
void soltaLinhas(std::vector<std::unique_ptr<TClientDataSet::Row>> &&linhas)
{
    // Below this freeing at once costs less than waiting; without the
    // window's event loop there is nobody to wait for.
    constexpr size_t kPoucas = 2048;
    QCoreApplication *app = QCoreApplication::instance();
    if (linhas.size() < kPoucas || !app || QThread::currentThread() != app->thread()) {
        linhas.clear();
        return;
    }
    Soltura::instancia().entrega(std::move(linhas));
    // A moved-from vector is only valid in an unspecified state; clearing it leaves the caller's
    // store certainly empty.
    linhas.clear();
}

// The name is kept as the QObject's object name.
TClientDataSet::TClientDataSet(const QString &name, QObject *parent) : QObject(parent)
{
    setObjectName(name);
}

TClientDataSet::~TClientDataSet() = default;

// ------------------------------------------------------------------ fields

namespace {
// A field's name against the name asked for, in any case; the lengths are
// compared first, as a check asks for its columns at every row. Column
// names are ASCII: their letters are folded here, which costs a few
// instructions where the library's Unicode folding cost most of a look-up;
// a name with any other character is compared by the library.
template <typename Nome>
bool mesmoNome(const QString &campo, Nome pedido)
{
    // Works for QStringView and QLatin1StringView alike. Different lengths can never match, so
    // most names are rejected here before any character is read.
    if (campo.size() != pedido.size())
        return false;
    const QChar *a = campo.constData();
    for (qsizetype i = 0; i < campo.size(); ++i) {
        const char16_t x = a[i].unicode();
        const char16_t y = QChar(pedido[i]).unicode();
        // A single non-ASCII character sends the whole comparison to the library, so mixed names
        // still compare correctly.
        if (x >= 0x80 || y >= 0x80)
            return campo.compare(pedido, Qt::CaseInsensitive) == 0;
        if (x == y)
            continue;
        // Setting bit 0x20 maps 'A'..'Z' onto 'a'..'z'. For example, 'Q' (0x51) and 'q' (0x71)
        // both fold to 0x71 and pass. '[' and '{' fold alike too, but they fall outside a..z and
        // are refused.
        const char16_t minuscula = x | 0x20;
        if (minuscula != (y | 0x20) || minuscula < u'a' || minuscula > u'z')
            return false;
    }
    return true;
}
}  // namespace

// Only the name asked for is trimmed, not the field's. The first field in field order that matches
// wins; the result is null when none does.
TField *TClientDataSet::FindField(const QString &name) const
{
    const QStringView n = QStringView(name).trimmed();
    for (const auto &f : fields_)
        if (mesmoNome(f->FieldName(), n))
            return f.get();
    return nullptr;
}

// Throws with the dataset's name as a prefix when it has one, so the message tells which dataset
// lacked the field.
TField *TClientDataSet::FieldByName(const QString &name) const
{
    if (TField *f = FindField(name))
        return f;
    const QString text = QStringLiteral("Field '%1' not found").arg(name);
    throw DatasetError(Name().isEmpty() ? text : Name() + QStringLiteral(": ") + text);
}

// The Latin-1 overload searches without building a QString, which matters because checks ask for
// their columns at every row.
TField *TClientDataSet::FindField(QLatin1StringView name) const
{
    const QLatin1StringView n = name.trimmed();
    for (const auto &f : fields_)
        if (mesmoNome(f->FieldName(), n))
            return f.get();
    return nullptr;
}

TField *TClientDataSet::FieldByName(QLatin1StringView name) const
{
    if (TField *f = FindField(name))
        return f;
    // Reached only after the search failed. The QString overload repeats the search and throws its
    // prefixed message.
    return FieldByName(QString(name));
}

QStringList TClientDataSet::FieldNames() const
{
    QStringList r;
    for (const auto &f : fields_)
        r << f->FieldName();
    return r;
}

// When the fields are not persistent, FieldDefs is rebuilt from the data's own definitions. The
// assignment after Add copies every member of the definition over the entry Add created.
void TClientDataSet::installFields(const std::vector<TFieldDef> &defs, bool persistent)
{
    persistentFields_ = persistent;
    if (!persistent) {  // the data's own fields, forgotten again on Close
        FieldDefs.Clear();
        for (const auto &d : defs)
            FieldDefs.Add(d.Name, d.DataType, d.Size, d.Required) = d;
    }
    buildFields(defs);
}

// A field that already exists under the same name and type is kept, with
// its caller-set properties and handlers, so that pointers to it and its
// events survive a close and reopen; the rest is made anew.
void TClientDataSet::buildFields(const std::vector<TFieldDef> &defs)
{
    // The old fields are moved aside so matching ones can be taken back. Whatever is left in `old`
    // at the end is destroyed with it.
    std::vector<std::unique_ptr<TField>> old = std::move(fields_);
    fields_.clear();
    for (size_t i = 0; i < defs.size(); ++i) {
        const TFieldDef &d = defs[i];
        // The `f &&` test skips entries already taken, because moving one out leaves a null
        // behind. A name that repeats in defs therefore reuses at most one old field and gets a
        // new one for the rest.
        auto same = std::find_if(old.begin(), old.end(), [&](const auto &f) {
            return f && f->name_.compare(d.Name, Qt::CaseInsensitive) == 0 && f->type_ == d.DataType;
        });
        if (same != old.end()) {
            std::unique_ptr<TField> f = std::move(*same);
            // Built only to learn the size this definition gives; the kept field takes that size,
            // its new position and its origin, and keeps everything else.
            TField fresh(this, d, int(i));
            f->no_ = int(i);
            f->size_ = fresh.size_;
            f->Origin = d.Origin;
            f->OriginRelation = d.OriginRelation;
            fields_.push_back(std::move(f));
        } else {
            fields_.push_back(std::make_unique<TField>(this, d, int(i)));
        }
    }
}

// ------------------------------------------------------- states and events

void TClientDataSet::checkActive() const
{
    // Every operation that needs rows calls this first; a closed dataset throws closedText.
    if (state_ == dsInactive)
        throw DatasetError(closedText());
}

void TClientDataSet::checkBidirectional() const
{
    if (forward_)
        throw DatasetError(unidirectionalText());
}

// Observers hear deUpdateState only on a real change of state.
void TClientDataSet::setState(TDataSetState s)
{
    if (state_ == s)
        return;
    state_ = s;
    notify(deUpdateState);
}

// Ids only grow, so an id given out is never reused and RemoveDataLink cannot remove a link added
// later.
int TClientDataSet::AddDataLink(std::function<void(TDataEvent, TField *)> link)
{
    links_.emplace_back(nextLink_, std::move(link));
    return nextLink_++;
}

void TClientDataSet::RemoveDataLink(int id)
{
    links_.erase(std::remove_if(links_.begin(), links_.end(), [id](const auto &l) { return l.first == id; }),
                 links_.end());
}

// Events are dropped, not queued, while the counter is above zero; EnableControls sends one
// deDataSetChange to make up for them.
void TClientDataSet::notify(TDataEvent e, TField *f)
{
    if (disabled_ > 0)
        return;
    callLinks(e, f);
}

// Iterates a copy so a handler may add or remove links. Each link is looked up again before it is
// called, so one removed by an earlier handler in the same round is skipped.
void TClientDataSet::callLinks(TDataEvent e, TField *f)
{
    // A link may remove itself or free another control bound here (a form
    // closed from a handler): only the links still registered are called.
    const auto copy = links_;
    for (const auto &l : copy)
        if (std::any_of(links_.begin(), links_.end(), [&](const auto &x) { return x.first == l.first; }))
            l.second(e, f);
}

// Only decrements above zero, so extra calls do nothing. The one that reaches zero sends a full
// change so observers refresh whatever they missed.
void TClientDataSet::EnableControls()
{
    if (disabled_ > 0 && --disabled_ == 0)
        notify(deDataSetChange);
}

// Runs op until it succeeds. When op throws, the handler picks the action: daFail, also when there
// is no handler, rethrows the original error; daAbort throws EAbort; any other action runs op
// again.
template <typename F>
void TClientDataSet::checkOperation(
    F &&op, const std::function<void(TClientDataSet &, const DatasetError &, TDataAction &)> &handler)
{
    for (;;) {
        try {
            op();
            return;
        } catch (const DatasetError &e) {
            TDataAction action = daFail;
            if (handler)
                handler(*this, e, action);
            if (action == daFail)
                throw;
            if (action == daAbort)
                throw EAbort();
        }
    }
}

// ------------------------------------------------------------ open / close

void TClientDataSet::Open()
{
    // The source is chosen in order: a command with a connection reads the database; otherwise an
    // existing FileName is loaded; otherwise opening fails.
    if (Active())
        return;
    const bool fromDatabase = !commandText_.trimmed().isEmpty() && Connection;
    if (!fromDatabase && !FileName.isEmpty() && QFile::exists(FileName)) {
        LoadFromFile(FileName);  // runs the open events itself
        return;
    }
    if (!fromDatabase)
        throw DatasetError((Name().isEmpty() ? QString() : Name() + QStringLiteral(": ")) +
                           QStringLiteral("Missing data provider or data packet"));
    if (BeforeOpen)
        BeforeOpen(*this);
    // When openFromDatabase returns false, activate is not run and the dataset stays closed.
    if (!openFromDatabase())
        return;
    activate();
}

// Turns loaded rows into an open dataset. Callers fill store_ and the fields first, and the index
// names are resolved only here.
void TClientDataSet::activate()
{
    // An index set while closed takes effect now; a wrong name fails the open.
    try {
        indexFields_ = fieldNosOf(indexFieldNames_);
    } catch (...) {
        // A wrong index name leaves the dataset as a closed one would be: no rows, and no fields
        // unless they are persistent. state_ is still inactive at this point.
        clearRows();
        if (!persistentFields_) {
            fields_.clear();
            FieldDefs.Clear();
        }
        throw;
    }
    // Set directly rather than through setState, so observers receive a single deDataSetChange
    // instead of a state event as well.
    state_ = dsBrowse;
    modified_ = false;
    // Computed values are filled for every stored row before the view is built, since the index
    // and the filter may read them.
    if (hasComputedFields())
        for (auto &r : store_)
            computeFields(r->values);
    rebuildView();
    cur_ = view_.empty() ? -1 : 0;
    bof_ = true;
    eof_ = view_.empty();
    notify(deDataSetChange);
    if (AfterOpen)
        AfterOpen(*this);
    // AfterScroll fires only when there is a row to stand on.
    if (AfterScroll && !view_.empty())
        AfterScroll(*this);
}

// The order matters: BeforeClose runs first, a pending edit is cancelled rather than posted, and
// the file is written back while the rows still exist. Only then are the rows released.
void TClientDataSet::Close()
{
    if (!Active())
        return;
    if (BeforeClose)
        BeforeClose(*this);
    if (state_ == dsEdit || state_ == dsInsert)
        Cancel();
    writeBackFile();
    cursor_.reset();
    forward_ = false;
    readCount_ = 0;
    clearRows();
    if (!persistentFields_) {
        fields_.clear();
        FieldDefs.Clear();
    }
    indexDefs_.clear();
    indexDefsLoaded_ = false;
    state_ = dsInactive;
    notify(deDataSetChange);
    if (AfterClose)
        AfterClose(*this);
}

// packets_ is reset first so nothing more is read. The view is cleared before the store goes,
// because it holds raw pointers into the stored rows.
void TClientDataSet::clearRows()
{
    packets_.reset();
    view_.clear();
    soltaLinhas(std::move(store_));
    // Leaves the moved-from store certainly empty.
    store_.clear();
    deleted_.clear();
    buffer_.clear();
    cur_ = -1;
    bof_ = eof_ = true;
    fileDirty_ = false;
}

// Needs at least one field definition. The fields become persistent so Close keeps them, an empty
// Origin defaults to the field's name, and fileDirty_ makes the new empty dataset get written.
void TClientDataSet::CreateDataSet()
{
    if (FieldDefs.Count() == 0)
        throw DatasetError(QStringLiteral("No fields defined. Cannot create dataset"));
    Close();
    persistentFields_ = true;
    std::vector<TFieldDef> defs(FieldDefs.begin(), FieldDefs.end());
    for (auto &d : defs)
        if (d.Origin.isEmpty())
            d.Origin = d.Name;
    buildFields(defs);
    clearRows();
    fileDirty_ = true;
    activate();
}

// Discards every row without logging deletions, since clearRows empties deleted_ as well.
void TClientDataSet::EmptyDataSet()
{
    checkActive();
    checkBidirectional();
    if (state_ == dsEdit || state_ == dsInsert)
        Cancel();
    clearRows();
    fileDirty_ = true;
    notify(deDataSetChange);
}

// ------------------------------------------------------------------ cursor

TClientDataSet::Row *TClientDataSet::currentRow() const
{
    // Null when cur_ is outside the view, as with -1 on an empty view.
    return (cur_ >= 0 && cur_ < int(view_.size())) ? view_[size_t(cur_)] : nullptr;
}

// Checked in order of precedence: the values being computed during OnCalcFields, the row under a
// filter test, the edit buffer, then the current row, and null when none applies.
const QVariant &TClientDataSet::currentValue(int fieldNo) const
{
    if (calcTarget_)
        return (*calcTarget_)[size_t(fieldNo)];
    if (filterRow_)
        return filterRow_->values[size_t(fieldNo)];
    if (state_ == dsEdit || state_ == dsInsert)
        return buffer_[size_t(fieldNo)];
    if (Row *r = currentRow())
        return r->values[size_t(fieldNo)];
    return kNull;
}

// An append (-1) or an out-of-range position means the end. With 10 rows in view and insertAt_ at
// -1, this gives 10.
int TClientDataSet::InsertPosition() const
{
    if (state_ != dsInsert)
        return -1;
    return insertAt_ >= 0 && insertAt_ <= int(view_.size()) ? insertAt_ : int(view_.size());
}

// Shows the edit buffer in place of the row being edited. A row being inserted is not in the view
// yet, so nothing here shows it.
QVariant TClientDataSet::ValueAt(int viewPos, int fieldNo) const
{
    if (viewPos < 0 || viewPos >= int(view_.size()) || fieldNo < 0 || fieldNo >= FieldCount())
        return QVariant();
    if (state_ == dsEdit && viewPos == cur_)
        return buffer_[size_t(fieldNo)];
    return view_[size_t(viewPos)]->values[size_t(fieldNo)];
}

// On a forward-only dataset this counts the rows read. During an insert it is the 1-based place
// the new row will take: insertAt_ 3 gives 4, and an append to 10 rows gives 11.
int TClientDataSet::RecNo() const
{
    if (forward_)
        return view_.empty() ? 0 : readCount_;
    if (state_ == dsInsert)
        return insertAt_ >= 0 ? insertAt_ + 1 : int(view_.size()) + 1;
    return cur_ + 1;
}

int TClientDataSet::RecordCount() const
{
    if (forward_)
        return readCount_;
    return state_ == dsInactive ? 0 : int(view_.size());
}

// A row being inserted counts as content even when the view is empty.
bool TClientDataSet::IsEmpty() const
{
    return view_.empty() && state_ != dsInsert;
}

// Every cursor move goes through here. A pending edit is posted or cancelled first; an exception
// from BeforeScroll stops the move before the cursor changes.
void TClientDataSet::doScroll(const std::function<void()> &move)
{
    checkActive();
    checkBrowseMode();
    if (BeforeScroll)
        BeforeScroll(*this);
    move();
    notify(deDataSetScroll);
    if (AfterScroll)
        AfterScroll(*this);
}

// Clamps into the view: with 5 rows, pos 9 gives 4 and pos -3 gives 0. bof_ and eof_ are reset
// here, and callers set them afterwards when the move calls for it.
void TClientDataSet::moveTo(int pos)
{
    cur_ = view_.empty() ? -1 : std::clamp(pos, 0, int(view_.size()) - 1);
    bof_ = eof_ = view_.empty();
}

// A forward-only dataset may return to its first row only while at most one row has been read.
void TClientDataSet::First()
{
    if (forward_ && readCount_ > 1)
        checkBidirectional();
    doScroll([this] {
        moveTo(0);
        bof_ = true;
        eof_ = view_.empty();
    });
}

// Reads every waiting packet first, so the last row is the real last one.
void TClientDataSet::Last()
{
    checkBidirectional();
    readRest();
    doScroll([this] {
        moveTo(int(view_.size()) - 1);
        eof_ = true;
        bof_ = view_.empty();
    });
}

// Forward-only: fetchForward reads one more row. Once eof_ is set, no more reads are tried.
void TClientDataSet::Next()
{
    if (forward_) {
        doScroll([this] {
            if (!eof_ && fetchForward()) {
                bof_ = eof_ = false;
            } else {
                eof_ = true;
                bof_ = view_.empty();
            }
        });
        return;
    }
    // When the cursor stands on the last loaded row, the next packet is read before the move, so
    // Next lands on its first row rather than hitting eof.
    if (packets_ && cur_ + 1 >= int(view_.size()) && Active()) {
        // The next packet, seen by the observers before the cursor moves
        // onto its first row; an edit in progress is posted first.
        checkBrowseMode();
        GetNextPacket();
    }
    doScroll([this] {
        if (cur_ + 1 < int(view_.size())) {
            ++cur_;
            bof_ = eof_ = false;
        } else {
            eof_ = true;
            bof_ = view_.empty();
        }
    });
}

// Prior on the first row only sets bof_; the cursor does not move.
void TClientDataSet::Prior()
{
    checkBidirectional();
    doScroll([this] {
        if (cur_ > 0) {
            --cur_;
            bof_ = eof_ = false;
        } else {
            bof_ = true;
            eof_ = view_.empty();
        }
    });
}

// n is 1-based. The loop reads packets until the view holds n rows or the packets run out, then
// sends a single notification for everything read; moveTo clamps, so an n past the end lands on
// the last row.
void TClientDataSet::setRecNo(int n)
{
    checkBidirectional();
    if (packets_ && n > int(view_.size()) && Active()) {
        checkBrowseMode();
        int read = 0;
        while (packets_ && n > int(view_.size()))
            read += readPacket(PacketRecords);
        if (read > 0)
            notify(deDataSetChange);
    }
    doScroll([this, n] { moveTo(n - 1); });
}

// A PacketRecords of zero or less passes -1, the same count readRest uses to read what remains.
int TClientDataSet::GetNextPacket()
{
    checkActive();
    const int read = readPacket(PacketRecords > 0 ? PacketRecords : -1);
    if (read > 0)
        notify(deDataSetChange);
    return read;
}

// Passing tell as false lets the caller send its own notification after it reorders the rows.
void TClientDataSet::readRest(bool tell)
{
    if (!packets_ || !Active())
        return;
    if (readPacket(-1) > 0 && tell)
        notify(deDataSetChange);
}

// ----------------------------------------------------------------- editing

void TClientDataSet::checkBrowseMode()
{
    checkActive();
    if (state_ == dsEdit || state_ == dsInsert) {
        // What a control still holds counts as a change: it is written now,
        // or refused with its message, never dropped by a Cancel.
        if (disabled_ == 0)
            callLinks(deUpdateRecord, nullptr);
        // An edit that changed something is posted, and Post may throw and leave the edit open; an
        // untouched one is cancelled.
        if (modified_)
            Post();
        else
            Cancel();
    }
}

// During OnCalcFields only computed fields may be set, and they are written into the values being
// computed, not into the buffer.
void TClientDataSet::storeValue(TField &f, const QVariant &v)
{
    if (calcTarget_) {
        if (f.FieldKind() == fkData)
            throw DatasetError(QStringLiteral("Field '%1' cannot be modified").arg(f.FieldName()));
        (*calcTarget_)[size_t(f.Index())] = v;
        return;
    }
    checkActive();
    if (state_ != dsEdit && state_ != dsInsert)
        throw DatasetError(QStringLiteral("Dataset not in edit or insert mode"));
    if (f.ReadOnly || f.FieldKind() != fkData)
        throw DatasetError(QStringLiteral("Field '%1' cannot be modified").arg(f.FieldName()));
    // The new value goes into the buffer before OnValidate runs, so the handler reads it. It is
    // restored if the handler throws, and modified_ and OnChange are reached only after validation
    // passes.
    QVariant &slot = buffer_[size_t(f.Index())];
    const QVariant old = slot;
    slot = v;
    if (f.OnValidate) {
        try {
            f.OnValidate(f);
        } catch (...) {
            slot = old;
            throw;
        }
    }
    modified_ = true;
    if (f.OnChange)
        f.OnChange(f);
    if (f.FieldKind() == fkData && hasComputedFields())
        computeFields(buffer_);
    notify(deFieldChange, &f);
}

// Lookup and calculated fields both count; either makes every change recompute them.
bool TClientDataSet::hasComputedFields() const
{
    return std::any_of(fields_.begin(), fields_.end(), [](const auto &f) { return f->FieldKind() != fkData; });
}

// Lookups are resolved first, so OnCalcFields sees their results. A lookup whose dataset is
// missing or closed gets its field's conversion of null.
void TClientDataSet::computeFields(std::vector<QVariant> &values)
{
    for (const auto &f : fields_)
        if (f->FieldKind() == fkLookup) {
            const TFieldDef &d = f->lookup_;
            QVariant v;
            if (d.LookupDataSet && d.LookupDataSet->Active()) {
                QVariantList key;
                for (int no : fieldNosOf(d.KeyFields))
                    key << values[size_t(no)];
                v = d.LookupDataSet->Lookup(d.LookupKeyFields, key, d.LookupResultField);
            }
            values[size_t(f->Index())] = f->convert(v);
        }
    if (!OnCalcFields)
        return;
    // The outer target is saved and restored, on an exception as well, so a nested computation
    // hands back the caller's values.
    std::vector<QVariant> *outer = calcTarget_;
    calcTarget_ = &values;
    try {
        OnCalcFields(*this);
    } catch (...) {
        calcTarget_ = outer;
        throw;
    }
    calcTarget_ = outer;
}

// A linear scan in view order. It returns the first row whose listed fields all compare equal, or
// -1.
int TClientDataSet::findRow(const std::vector<int> &fieldNos, const std::vector<QVariant> &key) const
{
    for (size_t p = 0; p < view_.size(); ++p) {
        bool same = true;
        for (size_t i = 0; i < fieldNos.size() && same; ++i) {
            const size_t no = size_t(fieldNos[i]);
            same = TField::compareValues(fields_[no]->DataType(), view_[p]->values[no], key[i]) == 0;
        }
        if (same)
            return int(p);
    }
    return -1;
}

// Needs exactly one value per key field. The values are converted to the fields' types before
// comparing, and the cursor does not move.
QVariant TClientDataSet::Lookup(const QString &keyFields, const QVariantList &values, const QString &resultField) const
{
    checkActive();
    checkBidirectional();
    // Reading the waiting rows changes what the dataset holds, not what it is.
    const_cast<TClientDataSet *>(this)->readRest();
    const std::vector<int> nos = fieldNosOf(keyFields);
    if (int(nos.size()) != values.size())
        throw DatasetError(QStringLiteral("Lookup needs one value for each of '%1'").arg(keyFields));
    std::vector<QVariant> key;
    for (size_t i = 0; i < nos.size(); ++i)
        key.push_back(fields_[size_t(nos[i])]->convert(values[int(i)]));
    const int no = FieldByName(resultField)->Index();
    const int p = findRow(nos, key);
    return p < 0 ? QVariant() : view_[size_t(p)]->values[size_t(no)];
}

// Reads the waiting rows first so the new row goes after the true last one; insertAt_ -1 marks the
// insert as an append.
void TClientDataSet::Append()
{
    readRest();  // the new row goes after the last one
    Insert();
    insertAt_ = -1;
}

// Resets the buffer for a new row, but does not place it anywhere until Post.
void TClientDataSet::Insert()
{
    checkBidirectional();
    checkBrowseMode();
    if (BeforeInsert)
        BeforeInsert(*this);
    if (BeforeScroll)
        BeforeScroll(*this);
    // A position is kept only in natural order. Under an index, the key decides where the row goes
    // when it is posted.
    insertAt_ = indexFields_.empty() && cur_ >= 0 ? cur_ : -1;
    buffer_.assign(fields_.size(), QVariant());
    if (hasComputedFields())
        computeFields(buffer_);
    setState(dsInsert);
    try {
        if (OnNewRecord)
            OnNewRecord(*this);
    } catch (...) {
        setState(dsBrowse);
        throw;
    }
    // Cleared after OnNewRecord, so defaults set there do not count as a change and
    // checkBrowseMode cancels a row that only has defaults.
    modified_ = false;
    notify(deDataSetChange);
    if (AfterInsert)
        AfterInsert(*this);
    if (AfterScroll)
        AfterScroll(*this);
}

// Editing an empty view starts an insert instead. The copy into the buffer goes through
// OnEditError, so its handler may retry it.
void TClientDataSet::Edit()
{
    checkActive();
    checkBidirectional();
    if (state_ == dsEdit || state_ == dsInsert)
        return;
    if (view_.empty()) {
        Insert();
        return;
    }
    if (BeforeEdit)
        BeforeEdit(*this);
    checkOperation([this] { buffer_ = currentRow()->values; }, OnEditError);
    modified_ = false;
    setState(dsEdit);
    if (AfterEdit)
        AfterEdit(*this);
}

void TClientDataSet::checkRequired()
{
    checkRequired(buffer_);
}

// An invalid QVariant means no value. The message uses the field's DisplayLabel when it has one.
void TClientDataSet::checkRequired(const std::vector<QVariant> &values)
{
    for (const auto &f : fields_)
        if (f->Required && !values[size_t(f->Index())].isValid())
            throw DatasetError(QStringLiteral("Field '%1' must have a value")
                                   .arg(f->DisplayLabel.isEmpty() ? f->FieldName() : f->DisplayLabel));
}

// Scans every stored row, including those filtered out of the view. It skips the row being edited
// so it is not compared with itself.
void TClientDataSet::checkUnique(const Row *self)
{
    for (const TIndexDef &d : addedIndexes_) {
        if (!(d.Options & (ixPrimary | ixUnique)))
            continue;
        const std::vector<int> nos = fieldNosOf(d.Fields);
        for (const auto &r : store_) {
            if (r.get() == self)
                continue;
            bool same = true;
            for (size_t i = 0; i < nos.size() && same; ++i) {
                const size_t no = size_t(nos[i]);
                same = TField::compareValues(fields_[no]->DataType(), r->values[no], buffer_[no]) == 0;
            }
            if (same)
                throw DatasetError(QStringLiteral("Key violation"));
        }
    }
}

// The order of steps: controls write their pending values, BeforePost runs, then the required and
// unique checks, which OnPostError may retry; the row is written only after all of these pass.
void TClientDataSet::Post()
{
    checkActive();
    if (state_ != dsEdit && state_ != dsInsert)
        return;
    if (disabled_ == 0)
        callLinks(deUpdateRecord, nullptr);
    if (BeforePost)
        BeforePost(*this);
    checkOperation(
        [this] {
            checkRequired();
            checkUnique(state_ == dsEdit ? currentRow() : nullptr);
        },
        OnPostError);
    Row *row = nullptr;
    if (state_ == dsInsert) {
        auto fresh = std::make_unique<Row>();
        fresh->values = buffer_;
        fresh->status = Row::Inserted;
        row = fresh.get();
        // Natural order: appended rows go last, inserted ones before the
        // row the cursor stood on.
        Row *before = (insertAt_ >= 0 && insertAt_ < int(view_.size())) ? view_[size_t(insertAt_)] : nullptr;
        auto at = before ? std::find_if(store_.begin(), store_.end(), [before](const auto &r) { return r.get() == before; })
                         : store_.end();
        // This order and the next line place the new row between its neighbours. Inserting before
        // a row with order 3 whose predecessor has 2 gives 2.5; before a first row with order 1
        // gives 0; an append after 7 gives 8; into an empty store it gives 1.
        const double prev = at == store_.begin() ? (before ? before->order - 2.0 : 0.0) : (*(at - 1))->order;
        fresh->order = before ? (prev + before->order) / 2.0 : (store_.empty() ? 1.0 : store_.back()->order + 1.0);
        // Repeated halving eventually leaves no double strictly between two neighbours. When that
        // happens, every row is renumbered 1..n in store order, which is also the natural order.
        const bool crowded = before && (fresh->order <= prev || fresh->order >= before->order);
        store_.insert(at, std::move(fresh));
        if (crowded)
            for (size_t i = 0; i < store_.size(); ++i)
                store_[i]->order = double(i + 1);
        placeInView(row);
    } else {
        row = currentRow();
        // The original is saved only when an unchanged row really changes. An inserted row stays
        // Inserted, and a modified one keeps its first original.
        if (row->status == Row::Unchanged && row->values != buffer_) {
            row->original = row->values;
            row->status = Row::Modified;
        }
        row->values = buffer_;
        // The edited row is taken out and placed again, because its key may have moved it under an
        // index.
        view_.erase(view_.begin() + cur_);
        placeInView(row);
    }
    fileDirty_ = true;
    buffer_.clear();
    modified_ = false;
    insertAt_ = -1;
    // -1 when the filter now hides the row; the cursor then stays at the same position, clamped.
    const int pos = viewPosOf(row);
    if (pos >= 0)
        moveTo(pos);
    else
        moveTo(cur_);
    setState(dsBrowse);
    notify(deDataSetChange);
    if (AfterPost)
        AfterPost(*this);
}

// Drops the buffer and any pending insert; the stored rows are untouched.
void TClientDataSet::Cancel()
{
    checkActive();
    if (state_ != dsEdit && state_ != dsInsert)
        return;
    if (BeforeCancel)
        BeforeCancel(*this);
    buffer_.clear();
    modified_ = false;
    insertAt_ = -1;
    setState(dsBrowse);
    moveTo(cur_);
    notify(deDataSetChange);
    if (AfterCancel)
        AfterCancel(*this);
}

// Deleting during an insert just cancels it. An edit is cancelled before the row is removed.
void TClientDataSet::Delete()
{
    checkActive();
    checkBidirectional();
    if (state_ == dsInsert) {
        Cancel();
        return;
    }
    if (view_.empty())
        throw DatasetError(QStringLiteral("Cannot perform this operation on an empty dataset"));
    if (state_ == dsEdit)
        Cancel();
    if (BeforeDelete)
        BeforeDelete(*this);
    checkOperation(
        [this] {
            Row *row = currentRow();
            view_.erase(view_.begin() + cur_);
            auto it = std::find_if(store_.begin(), store_.end(), [row](const auto &r) { return r.get() == row; });
            std::unique_ptr<Row> owned = std::move(*it);
            store_.erase(it);
            // An inserted row vanishes without a trace. A modified one gets its original values
            // back before it is logged, so the log holds the row as it was first read.
            if (owned->status != Row::Inserted) {
                if (owned->status == Row::Modified)
                    owned->values = owned->original;
                owned->status = Row::Deleted;
                deleted_.push_back(std::move(owned));
            }
        },
        OnDeleteError);
    fileDirty_ = true;
    // The cursor keeps its index, so it moves onto the next row, or onto the new last row.
    moveTo(cur_);
    eof_ = view_.empty();
    bof_ = view_.empty();
    notify(deDataSetChange);
    if (AfterDelete)
        AfterDelete(*this);
}

// True when nothing could see or refuse a row as it is added: no links, no handlers, no computed,
// read-only or validated field, and no unique index.
bool TClientDataSet::unobserved() const
{
    if (!links_.empty() || BeforeInsert || AfterInsert || OnNewRecord || BeforePost || AfterPost || BeforeScroll ||
        AfterScroll || OnPostError || hasComputedFields())
        return false;
    for (const TIndexDef &d : addedIndexes_)
        if (d.Options & (ixPrimary | ixUnique))
            return false;
    return std::none_of(fields_.begin(), fields_.end(),
                        [](const auto &f) { return f->OnValidate || f->OnChange || f->ReadOnly; });
}

// In browse state with no watchers, the row is built directly. Extra values are ignored, and
// missing ones are null.
void TClientDataSet::appendRecord(const QVariant *values, qsizetype count)
{
    checkBidirectional();
    readRest();
    if (state_ == dsBrowse && unobserved()) {
        // What Append, the fields' setValue and Post come to when nobody
        // watches: the values converted to the fields' types, the required
        // ones tested, the row placed last in the natural order.
        auto row = std::make_unique<Row>();
        row->values.reserve(fields_.size());
        for (size_t i = 0; i < fields_.size(); ++i)
            row->values.push_back(qsizetype(i) < count ? fields_[i]->convert(values[i]) : QVariant());
        checkRequired(row->values);
        row->status = Row::Inserted;
        row->order = store_.empty() ? 1.0 : store_.back()->order + 1.0;
        Row *r = row.get();
        store_.push_back(std::move(row));
        fileDirty_ = true;
        // With no index and no filter the new row simply goes last in the view. Otherwise it is
        // placed by key and may be hidden by the filter.
        if (indexFields_.empty() && !filtered_) {
            view_.push_back(r);  // the natural order: last
            moveTo(int(view_.size()) - 1);
            return;
        }
        placeInView(r);
        const int pos = viewPosOf(r);
        moveTo(pos >= 0 ? pos : cur_);
        return;
    }
    // The observed path goes through Append, each field's setValue and Post, and cancels if any of
    // them throws.
    Append();
    try {
        for (qsizetype i = 0; i < count && i < FieldCount(); ++i)
            fields_[size_t(i)]->setValue(values[i]);
        Post();
    } catch (...) {
        Cancel();
        throw;
    }
}

void TClientDataSet::AppendRecord(const QVariantList &values)
{
    appendRecord(values.constData(), values.size());
}

void TClientDataSet::AppendRecord(std::initializer_list<QVariant> values)
{
    appendRecord(values.begin(), qsizetype(values.size()));
}

// Logged deletions plus every stored row that is not Unchanged.
int TClientDataSet::ChangeCount() const
{
    int n = int(deleted_.size());
    for (const auto &r : store_)
        if (r->status != Row::Unchanged)
            ++n;
    return n;
}

// Deleted rows are never current, so only insert and modify can arise here; an unchanged row also
// reports ukModify.
TUpdateKind TClientDataSet::UpdateStatusKind() const
{
    Row *r = currentRow();
    return r && r->status == Row::Inserted ? ukInsert : ukModify;
}

// Accepts every change: logged deletions are freed and every row becomes Unchanged with no
// original.
void TClientDataSet::MergeChangeLog()
{
    checkActive();
    deleted_.clear();
    for (auto &r : store_) {
        r->status = Row::Unchanged;
        r->original.clear();
    }
}

// Inserted rows are dropped, modified ones get their originals back, and deleted ones return.
// Sorting by order puts the returned rows back into their old places.
void TClientDataSet::CancelUpdates()
{
    checkActive();
    if (state_ == dsEdit || state_ == dsInsert)
        Cancel();
    store_.erase(std::remove_if(store_.begin(), store_.end(), [](const auto &r) { return r->status == Row::Inserted; }),
                 store_.end());
    for (auto &r : store_)
        if (r->status == Row::Modified) {
            r->values = r->original;
            r->original.clear();
            r->status = Row::Unchanged;
        }
    for (auto &r : deleted_) {
        r->status = Row::Unchanged;
        store_.push_back(std::move(r));
    }
    deleted_.clear();
    std::stable_sort(store_.begin(), store_.end(), [](const auto &a, const auto &b) { return a->order < b->order; });
    rebuildView();
    moveTo(0);
    bof_ = true;
    eof_ = view_.empty();
    notify(deDataSetChange);
}

// ------------------------------------------------------------------- index

std::vector<int> TClientDataSet::fieldNosOf(const QString &names) const
{
    std::vector<int> nos;
    for (const QString &part : names.split(QLatin1Char(';'))) {
        const QString n = part.trimmed();
        if (!n.isEmpty())
            nos.push_back(FieldByName(n)->Index());
    }
    return nos;
}

// Ties fall back to the natural order, so an index keeps equal keys in the order the rows were
// inserted.
int TClientDataSet::compareRows(const Row *a, const Row *b) const
{
    for (int no : indexFields_) {
        const int c = TField::compareValues(fields_[size_t(no)]->DataType(), a->values[size_t(no)],
                                            b->values[size_t(no)]);
        if (c != 0)
            return c;
    }
    return a->order < b->order ? -1 : (a->order > b->order ? 1 : 0);
}

// Applies the filter, then a stable sort by the index. With no index, the view keeps the store's
// natural order.
void TClientDataSet::rebuildView()
{
    view_.clear();
    view_.reserve(store_.size());
    for (const auto &r : store_)
        if (passesFilter(r.get()))
            view_.push_back(r.get());
    if (!indexFields_.empty())
        std::stable_sort(view_.begin(), view_.end(), [this](const Row *a, const Row *b) { return compareRows(a, b) < 0; });
}

// A binary search, which relies on the view staying sorted by compareRows.
void TClientDataSet::placeInView(Row *row)
{
    if (!passesFilter(row))
        return;
    auto at = std::lower_bound(view_.begin(), view_.end(), row,
                               [this](const Row *a, const Row *b) { return compareRows(a, b) < 0; });
    view_.insert(at, row);
}

// Finds the slot by key and order, then checks that the pointer there is this row; a row the
// filter hides is not found.
int TClientDataSet::viewPosOf(const Row *row) const
{
    auto at = std::lower_bound(view_.begin(), view_.end(), row,
                               [this](const Row *a, const Row *b) { return compareRows(a, b) < 0; });
    return (at != view_.end() && *at == row) ? int(at - view_.begin()) : -1;
}

// While closed, the names are only stored and are resolved by activate. An empty list means
// natural order and is allowed on a unidirectional dataset.
void TClientDataSet::setIndexFieldNames(const QString &names)
{
    if (!Active()) {
        indexFieldNames_ = names;
        indexFields_.clear();
        return;
    }
    // fieldNosOf throws before anything below has changed.
    std::vector<int> nos = fieldNosOf(names);  // an unknown name changes nothing
    if (!nos.empty())
        checkBidirectional();
    checkBrowseMode();
    if (!nos.empty())
        readRest(false);  // the change of order tells the observers
    Row *row = currentRow();
    indexFieldNames_ = names;
    indexFields_ = std::move(nos);
    rebuildView();
    const int pos = row ? viewPosOf(row) : -1;
    moveTo(pos >= 0 ? pos : 0);
    bof_ = view_.empty();
    eof_ = view_.empty();
    notify(deDataSetChange);
}

// Fewer values than fields gives a shorter key that FindKey and FindNearest match as a prefix.
std::vector<QVariant> TClientDataSet::keyValues(const QVariantList &values, const std::vector<int> &fieldNos) const
{
    std::vector<QVariant> key;
    for (int i = 0; i < values.size() && i < int(fieldNos.size()); ++i)
        key.push_back(fields_[size_t(fieldNos[size_t(i)])]->convert(values[i]));
    return key;
}

// Compares only the first nFields index fields, so a partial key matches every row that shares its
// prefix.
int TClientDataSet::compareKey(const Row *row, const std::vector<QVariant> &key, int nFields) const
{
    for (int i = 0; i < nFields; ++i) {
        const int no = indexFields_[size_t(i)];
        const int c = TField::compareValues(fields_[size_t(no)]->DataType(), row->values[size_t(no)], key[size_t(i)]);
        if (c != 0)
            return c;
    }
    return 0;
}

// With an index on NOME;ANO, the key ["Ana"] finds the first Ana of any year, because lower_bound
// stops at the first row not below the key.
bool TClientDataSet::FindKey(const QVariantList &values)
{
    checkActive();
    checkBidirectional();
    checkBrowseMode();
    readRest();
    if (indexFields_.empty())
        throw DatasetError(QStringLiteral("No index currently active"));
    if (values.size() > int(indexFields_.size()))
        throw DatasetError(QStringLiteral("Too many key values for the index '%1'").arg(indexFieldNames_));
    const std::vector<QVariant> key = keyValues(values, indexFields_);
    const int n = int(key.size());
    auto at = std::lower_bound(view_.begin(), view_.end(), key,
                               [this, n](const Row *r, const std::vector<QVariant> &k) { return compareKey(r, k, n) < 0; });
    if (at == view_.end() || compareKey(*at, key, n) != 0)
        return false;  // the cursor stays where it was
    const int pos = int(at - view_.begin());
    doScroll([this, pos] { moveTo(pos); });
    return true;
}

// Moves to the first row not below the key. Past every row, moveTo clamps to the last row, but
// eof_ is left true.
void TClientDataSet::FindNearest(const QVariantList &values)
{
    checkActive();
    checkBidirectional();
    checkBrowseMode();
    readRest();
    if (indexFields_.empty())
        throw DatasetError(QStringLiteral("No index currently active"));
    const std::vector<QVariant> key = keyValues(values, indexFields_);
    const int n = int(key.size());
    auto at = std::lower_bound(view_.begin(), view_.end(), key,
                               [this, n](const Row *r, const std::vector<QVariant> &k) { return compareKey(r, k, n) < 0; });
    const int pos = int(at - view_.begin());
    doScroll([this, pos] {
        moveTo(pos);
        eof_ = pos >= int(view_.size());
    });
}

// A linear scan in view order that stops at the first row that matches. The case and partial
// options apply to string and memo fields only; other types are converted and must be equal.
bool TClientDataSet::Locate(const QString &keyFields, const QVariantList &values, TLocateOptions options)
{
    checkActive();
    checkBidirectional();
    checkBrowseMode();
    readRest();
    const std::vector<int> nos = fieldNosOf(keyFields);
    if (int(nos.size()) != values.size())
        throw DatasetError(QStringLiteral("Locate needs one value for each of '%1'").arg(keyFields));
    const bool ci = options & loCaseInsensitive, partial = options & loPartialKey;
    std::vector<QVariant> key;
    std::vector<bool> textual;
    for (size_t i = 0; i < nos.size(); ++i) {
        const TField *f = fields_[size_t(nos[i])].get();
        const bool t = f->DataType() == ftString || f->DataType() == ftMemo;
        textual.push_back(t);
        // A null text value becomes an empty string when compared, so with loPartialKey it matches
        // every row.
        key.push_back(t ? (values[int(i)].isNull() ? QVariant() : QVariant(values[int(i)].toString()))
                        : f->convert(values[int(i)]));
    }
    for (size_t p = 0; p < view_.size(); ++p) {
        const Row *r = view_[p];
        bool match = true;
        for (size_t i = 0; i < nos.size() && match; ++i) {
            const QVariant &v = r->values[size_t(nos[i])];
            if (textual[i]) {
                const QString have = v.toString(), want = key[i].toString();
                const Qt::CaseSensitivity cs = ci ? Qt::CaseInsensitive : Qt::CaseSensitive;
                match = partial ? have.startsWith(want, cs) : have.compare(want, cs) == 0;
            } else {
                match = TField::compareValues(fields_[size_t(nos[i])]->DataType(), v, key[i]) == 0;
            }
        }
        if (match) {
            const int pos = int(p);
            doScroll([this, pos] { moveTo(pos); });
            return true;
        }
    }
    return false;
}
