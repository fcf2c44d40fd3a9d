#include "TReport.h"

#include "data/ModuleError.h"
#include "data/Query.h"

#include <QDate>
#include <QDateTime>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QLocale>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTextLayout>
#include <cmath>

namespace {

constexpr double mmPerInch = 25.4;
// Text is measured at this resolution, whatever device it is painted on later.
constexpr int measureDpi = 600;

const QImage &measureDevice()
{
    static const QImage image = [] {
        QImage i(1, 1, QImage::Format_ARGB32);
        i.setDotsPerMeterX(int(std::lround(measureDpi / 0.0254)));
        i.setDotsPerMeterY(int(std::lround(measureDpi / 0.0254)));
        return i;
    }();
    return image;
}

QFont itemFont(const QFont &base, double pointSize, bool bold)
{
    QFont f = base;
    if (pointSize > 0)
        f.setPointSizeF(pointSize);
    f.setBold(bold);
    return f;
}

} // namespace

// ------------------------------------------------------------------ formats

QString TReport::formatValue(const QVariant &value, const Format &format)
{
    return formatValue(value, format, QLocale(QLocale::Portuguese, QLocale::Brazil));
}

namespace {

// An exact number in the locale's separators, without passing through a double.
QString formatDecimal(const Decimal &d, int decimals, bool thousands, const QLocale &locale)
{
    const QString fixed = d.toFixed(decimals);
    if (!d.isFinite())
        return fixed;
    const bool negative = fixed.startsWith(QLatin1Char('-'));
    const QString digits = negative ? fixed.mid(1) : fixed;
    const int point = digits.indexOf(QLatin1Char('.'));
    QString integer = point < 0 ? digits : digits.left(point);
    if (thousands && !locale.groupSeparator().isEmpty())
        for (int i = integer.size() - 3; i > 0; i -= 3)
            integer.insert(i, locale.groupSeparator());
    QString out = (negative ? locale.negativeSign() : QString()) + integer;
    if (point >= 0)
        out += locale.decimalPoint() + digits.mid(point + 1);
    return out;
}

} // namespace

QString TReport::formatValue(const QVariant &value, const Format &format, const QLocale &locale)
{
    if (!value.isValid() || value.isNull())
        return QString();
    switch (format.kind) {
    case Format::Text:
        return value.toString();
    case Format::Integer:
    case Format::Number:
        if (value.metaType() == QMetaType::fromType<Decimal>())
            return formatDecimal(value.value<Decimal>(), format.kind == Format::Integer ? 0 : format.decimals,
                                 format.thousands, locale);
        break;
    default:
        break;
    }
    switch (format.kind) {
    case Format::Text:
        break;
    case Format::Integer: {
        bool ok = false;
        const double d = value.toDouble(&ok);
        if (!ok)
            return value.toString();
        QLocale l = locale;
        if (!format.thousands)
            l.setNumberOptions(QLocale::OmitGroupSeparator);
        return l.toString(qlonglong(std::llround(d)));
    }
    case Format::Number: {
        bool ok = false;
        const double d = value.toDouble(&ok);
        if (!ok)
            return value.toString();
        QLocale l = locale;
        if (!format.thousands)
            l.setNumberOptions(QLocale::OmitGroupSeparator);
        return l.toString(d, 'f', format.decimals);
    }
    case Format::Date: {
        const QDate d = value.typeId() == QMetaType::QDateTime ? value.toDateTime().date() : value.toDate();
        return d.isValid() ? d.toString(format.pattern.isEmpty() ? QStringLiteral("dd/MM/yyyy") : format.pattern)
                           : value.toString();
    }
    case Format::DateTime: {
        const QDateTime d = value.toDateTime();
        return d.isValid() ? d.toString(format.pattern.isEmpty() ? QStringLiteral("dd/MM/yyyy HH:mm:ss")
                                                                 : format.pattern)
                           : value.toString();
    }
    case Format::Time: {
        const QTime t = value.typeId() == QMetaType::QDateTime ? value.toDateTime().time() : value.toTime();
        return t.isValid() ? t.toString(format.pattern.isEmpty() ? QStringLiteral("HH:mm:ss") : format.pattern)
                           : value.toString();
    }
    }
    return value.toString();
}

// ------------------------------------------------------------------ bands

TReport::Band &TReport::Band::label(const QRectF &mm, const QString &text, Qt::Alignment align,
                                    double pointSize, bool bold)
{
    Item i;
    i.kind = Item::Label;
    i.rect = mm;
    i.text = text;
    i.align = align;
    i.pointSize = pointSize;
    i.bold = bold;
    items << i;
    return *this;
}

TReport::Band &TReport::Band::field(const QRectF &mm, const QString &field, const Format &format,
                                    Qt::Alignment align, bool wordWrap)
{
    Item i;
    i.kind = Item::Field;
    i.rect = mm;
    i.field = field;
    i.format = format;
    i.align = align;
    i.wordWrap = wordWrap;
    items << i;
    return *this;
}

TReport::Band &TReport::Band::expression(const QRectF &mm, std::function<QString()> fn, Qt::Alignment align)
{
    Item i;
    i.kind = Item::Expression;
    i.rect = mm;
    i.expression = std::move(fn);
    i.align = align;
    items << i;
    return *this;
}

TReport::Band &TReport::Band::system(const QRectF &mm, System value, const QString &prefix, Qt::Alignment align)
{
    Item i;
    i.kind = Item::SystemValue;
    i.rect = mm;
    i.system = value;
    i.text = prefix;
    i.align = align;
    items << i;
    return *this;
}

TReport::Band &TReport::Band::total(const QRectF &mm, const QString &field, Total kind, const Format &format,
                                    Scope scope, Qt::Alignment align)
{
    Item i;
    i.kind = Item::TotalValue;
    i.rect = mm;
    i.field = field;
    i.total = kind;
    i.format = format;
    i.scope = scope;
    i.align = align;
    items << i;
    return *this;
}

TReport::Band &TReport::Band::line(double x, double y, double width)
{
    Item i;
    i.kind = Item::Line;
    i.rect = QRectF(x, y, width, 0);
    items << i;
    return *this;
}

TReport::Band &TReport::Band::image(const QRectF &mm, const QImage &picture, Qt::Alignment align)
{
    Item i;
    i.kind = Item::Image;
    i.rect = mm;
    i.image = picture;
    i.align = align;
    items << i;
    return *this;
}

TReport::Band &TReport::Band::frame(const QRectF &mm)
{
    Item i;
    i.kind = Item::Frame;
    i.rect = mm;
    items << i;
    return *this;
}

// ------------------------------------------------------------------ document

struct TReport::Document {
    struct Op {
        enum Kind { Text, Line, Frame, Image } kind = Text;
        QRectF rect;             // mm on the page
        QString text;
        double pointSize = 9;
        bool bold = false;
        bool wordWrap = false;
        Qt::Alignment align;
        bool isSystem = false;
        System system = System::PageNumber;
        QImage image;
    };
    QVector<QVector<Op>> pages;
    QDateTime printedAt;
};

struct TReport::Layout {
    TReport &r;
    Document &doc;
    double pageHeight;
    double footerTop;
    double y = 0;
    bool pageOpen = false;
    int currentGroup = -1;

    struct Acc {
        double sum = 0;
        qlonglong count = 0;
        double min = 0, max = 0;
        bool any = false;
    };
    // Key: group index (-1 = whole report), field in lower case.
    QHash<QPair<int, QString>, Acc> totals;
    QStringList totalFields;

    Layout(TReport &report, Document &d) : r(report), doc(d)
    {
        pageHeight = r.pageSizeMm().height();
        footerTop = pageHeight - r.margins.bottom() - bandHeight(r.pageFooter);
        const Band *bands[] = {&r.pageHeader, &r.titleBand, &r.columnHeader, &r.detail, &r.summary, &r.pageFooter};
        auto collect = [&](const Band &b) {
            for (const Item &i : b.items)
                if (i.kind == Item::TotalValue && !totalFields.contains(i.field.toLower()))
                    totalFields << i.field.toLower();
        };
        for (const Band *b : bands)
            collect(*b);
        for (const Group &g : r.m_groups) {
            collect(g.header);
            collect(g.footer);
        }
    }

    QString itemText(const Item &i) const
    {
        switch (i.kind) {
        case Item::Label: return i.text;
        case Item::Field: return formatValue(r.currentValue(i.field), i.format, r.locale);
        case Item::Expression: return i.expression ? i.expression() : QString();
        case Item::TotalValue: {
            const int scope = i.scope == Scope::Report ? -1
                              : currentGroup >= 0 ? currentGroup : int(r.m_groups.size()) - 1;
            const Acc a = totals.value({scope, i.field.toLower()});
            QVariant v;
            switch (i.total) {
            case Total::Sum: v = a.sum; break;
            case Total::Count: v = a.count; break;
            case Total::Average: v = a.count ? QVariant(a.sum / double(a.count)) : QVariant(); break;
            case Total::Min: v = a.any ? QVariant(a.min) : QVariant(); break;
            case Total::Max: v = a.any ? QVariant(a.max) : QVariant(); break;
            }
            return formatValue(v, i.format, r.locale);
        }
        default: return QString();
        }
    }

    // Wrapped text is broken into lines here, once, and every device paints those
    // lines: devices of other resolutions measure glyphs a little differently and
    // would wrap (and clip) otherwise. A little width is kept in reserve for them.
    QString wrapLines(const Item &i, const QString &text) const
    {
        const QFont f = itemFont(r.font, i.pointSize, i.bold);
        const double width = i.rect.width() * measureDpi / mmPerInch * 0.97;
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        QStringList lines;
        for (const QString &paragraph : text.split(QLatin1Char('\n'))) {
            QTextLayout layout(paragraph, f, &measureDevice());
            layout.setTextOption(option);
            layout.beginLayout();
            bool any = false;
            for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
                line.setLineWidth(width);
                QString piece = paragraph.mid(line.textStart(), line.textLength());
                while (!piece.isEmpty() && piece.back().isSpace())
                    piece.chop(1);
                lines << piece;
                any = true;
            }
            layout.endLayout();
            if (!any)
                lines << QString();
        }
        return lines.join(QLatin1Char('\n'));
    }

    // Height of text already broken into lines.
    double textHeight(const Item &i, const QString &lines) const
    {
        const QFont f = itemFont(r.font, i.pointSize, i.bold);
        const QFontMetricsF fm(f, &measureDevice());
        const double px = measureDpi / mmPerInch;
        const QRectF box = fm.boundingRect(QRectF(0, 0, i.rect.width() * px, 1e6), int(i.align), lines);
        return box.height() / px;
    }

    double bandHeight(const Band &b) const
    {
        if (!b.visible)
            return 0;
        double h = b.height;
        for (const Item &i : b.items)
            if (i.wordWrap && (i.kind == Item::Field || i.kind == Item::Expression || i.kind == Item::Label))
                h = qMax(h, i.rect.y() + textHeight(i, wrapLines(i, itemText(i))) + 0.5);
        return h;
    }

    void emitBand(const Band &b, double top)
    {
        auto &page = doc.pages.last();
        const double left = r.margins.left();
        for (const Item &i : b.items) {
            Document::Op op;
            op.rect = i.rect.translated(left, top);
            op.align = i.align;
            op.pointSize = i.pointSize > 0 ? i.pointSize : r.font.pointSizeF();
            op.bold = i.bold;
            op.wordWrap = i.wordWrap;
            switch (i.kind) {
            case Item::Line: op.kind = Document::Op::Line; break;
            case Item::Frame: op.kind = Document::Op::Frame; break;
            case Item::Image:
                op.kind = Document::Op::Image;
                op.image = i.image;
                break;
            case Item::SystemValue:
                op.isSystem = true;
                op.system = i.system;
                op.text = i.text;
                break;
            default:
                op.text = itemText(i);
                if (i.wordWrap) {
                    op.text = wrapLines(i, op.text);
                    op.rect.setHeight(qMax(op.rect.height(), textHeight(i, op.text) + 0.5));
                }
            }
            page << op;
        }
    }

    void startPage()
    {
        doc.pages.append(QVector<Document::Op>());
        pageOpen = true;
        y = r.margins.top();
        placeFixed(r.pageHeader);
        if (doc.pages.size() == 1)
            placeFixed(r.titleBand);
        placeFixed(r.columnHeader);
    }

    void finishPage()
    {
        if (!pageOpen)
            return;
        if (r.pageFooter.beforePrint)
            r.pageFooter.beforePrint();
        if (r.pageFooter.visible)
            emitBand(r.pageFooter, footerTop);
        pageOpen = false;
    }

    // Bands of the page frame: never start a new page themselves.
    void placeFixed(Band &b)
    {
        if (b.beforePrint)
            b.beforePrint();
        if (!b.visible)
            return;
        const double h = bandHeight(b);
        emitBand(b, y);
        y += h;
    }

    void place(Band &b)
    {
        if (b.beforePrint)
            b.beforePrint();
        if (!b.visible)
            return;
        const double h = bandHeight(b);
        if (!pageOpen || (y + h > footerTop && y > firstBodyY())) {
            const bool continued = pageOpen;
            finishPage();
            startPage();
            if (continued)
                repeatOpenHeaders();
        }
        emitBand(b, y);
        y += h;
    }

    // Headers of the groups still open, again at the top of the page they run onto.
    int openHeaders = 0;
    void repeatOpenHeaders()
    {
        const int current = currentGroup;
        r.m_continuing = true;
        for (int g = 0; g < openHeaders && g < int(r.m_groups.size()); ++g) {
            Band &header = r.m_groups[g].header;
            if (!r.m_groups[g].repeatHeader || !header.visible)
                continue;
            currentGroup = g;
            const double h = bandHeight(header);
            emitBand(header, y);
            y += h;
        }
        r.m_continuing = false;
        currentGroup = current;
    }

    double bodyTop = 0;
    double firstBodyY() const { return bodyTop; }

    void accumulate(int row)
    {
        for (const QString &field : totalFields) {
            const int c = r.m_data->fieldIndex(field);
            if (c < 0)
                throw ModuleError(QStringLiteral("Campo '%1' não encontrado no relatório.").arg(field));
            const QVariant v = r.m_data->valueAt(row, c);
            for (int g = -1; g < int(r.m_groups.size()); ++g) {
                Acc &a = totals[{g, field}];
                ++a.count;
                if (v.isNull())
                    continue;
                const double d = v.toDouble();
                a.sum += d;
                a.min = a.any ? qMin(a.min, d) : d;
                a.max = a.any ? qMax(a.max, d) : d;
                a.any = true;
            }
        }
    }

    void resetGroup(int g)
    {
        for (const QString &field : totalFields)
            totals[{g, field}] = Acc();
    }

    QString groupKey(int g, int row) const
    {
        const int c = r.m_data->fieldIndex(r.m_groups[g].field);
        if (c < 0)
            throw ModuleError(QStringLiteral("Campo '%1' não encontrado no relatório.").arg(r.m_groups[g].field));
        const QVariant v = r.m_data->valueAt(row, c);
        return v.isNull() ? QStringLiteral("\x01null") : v.toString();
    }

    void run()
    {
        const int rows = r.m_data && r.m_data->isOpen() ? r.m_data->recordCount() : 0;
        // The first page's header shows the first row.
        r.m_row = rows > 0 ? 0 : -1;
        startPage();
        bodyTop = y;
        const int groups = int(r.m_groups.size());
        for (int row = 0; row < rows; ++row) {
            int changed = row == 0 ? 0 : groups;
            for (int g = 0; row > 0 && g < groups; ++g) {
                if (groupKey(g, row) != groupKey(g, row - 1)) {
                    changed = g;
                    break;
                }
            }
            if (row > 0 && changed < groups) {
                r.m_row = row - 1;
                for (int g = groups - 1; g >= changed; --g) {
                    currentGroup = g;
                    openHeaders = g + 1;
                    place(r.m_groups[g].footer);
                }
                openHeaders = changed;
            }
            r.m_row = row;
            for (int g = changed; g < groups; ++g) {
                resetGroup(g);
                if (row > 0 && r.m_groups[g].newPage && y > bodyTop) {
                    finishPage();
                    startPage();
                }
                currentGroup = g;
                openHeaders = g;
                place(r.m_groups[g].header);
            }
            openHeaders = groups;
            currentGroup = -1;
            accumulate(row);
            place(r.detail);
        }
        if (rows > 0) {
            r.m_row = rows - 1;
            for (int g = groups - 1; g >= 0; --g) {
                currentGroup = g;
                openHeaders = g + 1;
                place(r.m_groups[g].footer);
            }
        }
        openHeaders = 0;
        currentGroup = -1;
        place(r.summary);
        finishPage();
        r.m_row = -1;
    }
};

// ------------------------------------------------------------------ report

TReport::TReport()
{
    font = QFont(QStringLiteral("Helvetica"));
    font.setPointSizeF(9);
    columnHeader.height = 6;
}

TReport::~TReport() = default;

TReport::Group &TReport::addGroup(const QString &field)
{
    m_groups.emplace_back();
    m_groups.back().field = field;
    return m_groups.back();
}

void TReport::addColumn(const QString &caption, const QString &field, double widthMm, const Format &format,
                        Qt::Alignment align, bool wordWrap)
{
    const double x = m_nextColumnX;
    columnHeader.label(QRectF(x, 0.5, widthMm - 1, 5), caption, align, 0, true);
    detail.field(QRectF(x, 0, widthMm - 1, detail.height), field, format, align, wordWrap);
    m_nextColumnX += widthMm;
    // One rule under the whole header strip, as wide as the columns.
    if (m_columnRule < 0) {
        columnHeader.line(0, 5.8, m_nextColumnX);
        m_columnRule = columnHeader.items.size() - 1;
    }
    columnHeader.items[m_columnRule].rect.setWidth(m_nextColumnX);
}

double TReport::printableWidth() const
{
    return pageSizeMm().width() - margins.left() - margins.right();
}

QSizeF TReport::pageSizeMm() const
{
    const QSizeF s = pageSize.size(QPageSize::Millimeter);
    return orientation == QPageLayout::Landscape ? s.transposed() : s;
}

QVariant TReport::currentValue(const QString &field) const
{
    if (!m_data || !m_data->isOpen() || m_row < 0)
        return QVariant();
    const int c = m_data->fieldIndex(field);
    if (c < 0)
        throw ModuleError(QStringLiteral("Campo '%1' não encontrado no relatório.").arg(field));
    return m_data->valueAt(m_row, c);
}

void TReport::prepare()
{
    if (beforePrint)
        beforePrint();
    auto doc = std::make_unique<Document>();
    doc->printedAt = clock ? clock() : QDateTime::currentDateTime();
    Layout layout(*this, *doc);
    layout.run();
    m_doc = std::move(doc);
}

int TReport::pageCount() const { return m_doc ? m_doc->pages.size() : 0; }

void TReport::renderPage(QPainter &painter, int page, const QPointF &origin, double dpi) const
{
    if (!m_doc || page < 0 || page >= m_doc->pages.size())
        return;
    const double px = dpi / mmPerInch;
    const int count = m_doc->pages.size();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    QPen pen(Qt::black);
    pen.setWidthF(qMax(1.0, 0.2 * px));
    painter.setPen(pen);
    for (const Document::Op &op : m_doc->pages[page]) {
        const QRectF rect(origin.x() + op.rect.x() * px, origin.y() + op.rect.y() * px,
                          op.rect.width() * px, op.rect.height() * px);
        if (op.kind == Document::Op::Line) {
            painter.drawLine(rect.topLeft(), rect.topRight());
            continue;
        }
        if (op.kind == Document::Op::Frame) {
            painter.drawRect(rect);
            continue;
        }
        if (op.kind == Document::Op::Image) {
            if (op.image.isNull())
                continue;
            QSizeF size = op.image.size();
            size.scale(rect.size(), Qt::KeepAspectRatio);
            QRectF target(rect.topLeft(), size);
            if (op.align & Qt::AlignRight)
                target.moveRight(rect.right());
            else if (op.align & Qt::AlignHCenter)
                target.moveLeft(rect.left() + (rect.width() - size.width()) / 2);
            if (op.align & Qt::AlignBottom)
                target.moveBottom(rect.bottom());
            else if (op.align & Qt::AlignVCenter)
                target.moveTop(rect.top() + (rect.height() - size.height()) / 2);
            painter.drawImage(target, op.image);
            continue;
        }
        QString text = op.text;
        if (op.isSystem) {
            switch (op.system) {
            case System::PageNumber: text += QString::number(page + 1); break;
            case System::PageCount: text += QString::number(count); break;
            case System::PageOfPages: text += QStringLiteral("%1/%2").arg(page + 1).arg(count); break;
            case System::PrintDate: text += m_doc->printedAt.toString(QStringLiteral("dd/MM/yyyy")); break;
            case System::PrintDateTime: text += m_doc->printedAt.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")); break;
            case System::PageSetDescription:
                text = (text.isEmpty() ? QStringLiteral("Página %1 de %2") : text).arg(page + 1).arg(count);
                break;
            }
        }
        QFont f = itemFont(font, op.pointSize, op.bold);
        painter.setFont(f);
        if (op.wordWrap) {
            // Broken into lines when the report was laid out.
            painter.drawText(rect, int(op.align) | Qt::TextDontClip, text);
        } else {
            const QFontMetricsF fm(f, painter.device());
            painter.drawText(rect, int(op.align), fm.elidedText(text, Qt::ElideRight, rect.width()));
        }
    }
    painter.restore();
}

void TReport::renderTo(QPagedPaintDevice &device)
{
    prepare();
    device.setPageSize(pageSize);
    device.setPageOrientation(orientation);
    device.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    QPainter painter;
    if (!painter.begin(&device))
        throw ModuleError(QStringLiteral("Não foi possível iniciar a impressão do relatório."));
    const double dpi = device.logicalDpiX();
    for (int p = 0; p < pageCount(); ++p) {
        if (p > 0)
            device.newPage();
        renderPage(painter, p, QPointF(0, 0), dpi);
    }
    painter.end();
    ++m_outputs;
}

void TReport::print()
{
    if (QPrinterInfo::defaultPrinter().isNull() && QPrinterInfo::availablePrinters().isEmpty())
        throw ModuleError(QStringLiteral("Nenhuma impressora disponível."));
    QPrinter printer(QPrinter::HighResolution);
    print(printer);
}

void TReport::print(QPrinter &printer)
{
    printer.setDocName(title);
    printer.setFullPage(true);
    renderTo(printer);
}

void TReport::exportPdf(const QString &path)
{
    QPdfWriter writer(path);
    writer.setResolution(300);
    writer.setTitle(title);
    writer.setCreator(QStringLiteral("Entrada Produção"));
    renderTo(writer);
}
