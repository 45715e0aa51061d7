#include "forms/study_view.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QTableWidget>
#include <QVBoxLayout>

namespace forms {
namespace {

const QString kDown = QStringLiteral("\u2198");
const QString kUp = QStringLiteral("\u2197");

QString FromUtf8(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// One line of the document: wraps, selectable with the mouse, its context
// menu the view's.
QLabel* MakeLine(const QString& text, double scale, bool bold, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    label->setContextMenuPolicy(Qt::NoContextMenu);
    label->setForegroundRole(QPalette::Text);
    QFont font = label->font();
    if (scale != 1) font.setPixelSize(qRound(QFontInfo(font).pixelSize() * scale));
    font.setBold(bold);
    label->setFont(font);
    return label;
}

// A cell of a table: centred; the first column bold; in a variation table
// the arrows large, a low point at the bottom and a high point at the top.
// An arrow reads as a word to screen readers.
QTableWidgetItem* MakeCell(const QString& text, const QString& previous, int column,
                           bool variations, const QFont& font) {
    auto* item = new QTableWidgetItem(text);
    Qt::Alignment alignment = Qt::AlignCenter;
    if (text == kDown || text == kUp) {
        item->setData(Qt::AccessibleTextRole, text == kDown ? QStringLiteral("d\u00E9cro\u00EEt")
                                                            : QStringLiteral("cro\u00EEt"));
        if (variations) {
            QFont large = font;
            large.setPixelSize(QFontInfo(font).pixelSize() * 2);
            item->setFont(large);
        }
    } else if (variations && previous == kDown) {
        alignment = Qt::AlignHCenter | Qt::AlignBottom;
    } else if (variations && previous == kUp) {
        alignment = Qt::AlignHCenter | Qt::AlignTop;
    }
    if (column == 0) {
        QFont bold = font;
        bold.setBold(true);
        item->setFont(bold);
    }
    item->setTextAlignment(alignment);
    return item;
}

// A two-row table sized to its cells, drawn with a frame, a rule under the
// first row and one after the first column.
class StudyTable : public QTableWidget {
public:
    StudyTable(const TStudyView::Paragraph& table, QWidget* parent)
        : QTableWidget(static_cast<int>(table.rows.size()), 0, parent) {
        const bool variations = table.kind == TStudyView::Paragraph::Kind::VariationTable;
        QString caption = FromUtf8(table.text).trimmed();
        if (caption.endsWith(u':')) caption = caption.chopped(1).trimmed();
        setAccessibleName(caption);
        horizontalHeader()->hide();
        verticalHeader()->hide();
        setShowGrid(false);
        setEditTriggers(QAbstractItemView::NoEditTriggers);
        setSelectionMode(QAbstractItemView::NoSelection);
        setFocusPolicy(Qt::NoFocus);
        setContextMenuPolicy(Qt::NoContextMenu);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setFrameShape(QFrame::NoFrame);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);

        std::size_t columns = 0;
        for (const auto& row : table.rows) columns = std::max(columns, row.size());
        setColumnCount(static_cast<int>(columns));
        for (int r = 0; r < rowCount(); ++r) {
            QString previous;
            for (int c = 0; c < columnCount(); ++c) {
                const auto& cells = table.rows[static_cast<std::size_t>(r)];
                const auto i = static_cast<std::size_t>(c);
                const QString text = i < cells.size() ? FromUtf8(cells[i]) : QString();
                setItem(r, c, MakeCell(text, previous, c, variations && r > 0, font()));
                previous = text;
            }
        }
        FitToCells(variations);
    }

private:
    // Room around each cell's text; the arrows' row three lines high.
    void FitToCells(bool variations) {
        resizeColumnsToContents();
        const int line = fontMetrics().height();
        for (int c = 0; c < columnCount(); ++c)
            setColumnWidth(c, std::max(columnWidth(c) + line / 2, c == 0 ? 3 * line : 2 * line));
        for (int r = 0; r < rowCount(); ++r)
            setRowHeight(r, variations && r > 0 ? 3 * line + 8 : line + 10);
        int width = 1, height = 1;
        for (int c = 0; c < columnCount(); ++c) width += columnWidth(c);
        for (int r = 0; r < rowCount(); ++r) height += rowHeight(r);
        setFixedSize(width, height);
    }

protected:
    void paintEvent(QPaintEvent* event) override {
        QTableWidget::paintEvent(event);
        // Rules as filled pixel-wide rectangles: whole device pixels at any
        // scale, where a line centred on a pixel edge would be split.
        QPainter painter(viewport());
        const QColor ink = palette().color(QPalette::Text);
        const int width = viewport()->width(), height = viewport()->height();
        const auto rule = [&](int x, int y, int w, int h) { painter.fillRect(x, y, w, h, ink); };
        rule(0, 0, width, 1);
        rule(0, height - 1, width, 1);
        rule(0, 0, 1, height);
        rule(width - 1, 0, 1, height);
        for (int r = 1; r < rowCount(); ++r) rule(0, rowViewportPosition(r), width, 1);
        if (columnCount() > 1) rule(columnViewportPosition(1), 0, 1, height);
    }
};

}  // namespace

TStudyView::TStudyView(QWidget* parent) : QScrollArea(parent) {
    setWidgetResizable(true);
    setBackgroundRole(QPalette::Base);
    setFocusPolicy(Qt::StrongFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    SetContent({});
}

void TStudyView::SetContent(const std::vector<Paragraph>& content) {
    auto* page = new QWidget;
    page->setBackgroundRole(QPalette::Base);
    page->setFont(font());
    auto* layout = new QVBoxLayout(page);
    const int line = fontMetrics().height();
    layout->setContentsMargins(line, line / 2, line, line);
    layout->setSpacing(line / 4);
    for (const Paragraph& paragraph : content) {
        const QString text = FromUtf8(paragraph.text);
        switch (paragraph.kind) {
            case Paragraph::Kind::Title:
                layout->addWidget(MakeLine(text, 1.4, true, page));
                layout->addSpacing(line / 2);
                break;
            case Paragraph::Kind::Heading:
                layout->addSpacing(line / 2);
                layout->addWidget(MakeLine(text, 1.1, true, page));
                break;
            case Paragraph::Kind::Line:
                layout->addWidget(MakeLine(text, 1, false, page));
                break;
            case Paragraph::Kind::Table:
            case Paragraph::Kind::VariationTable:
                layout->addSpacing(line / 2);
                layout->addWidget(MakeLine(text, 1, true, page));
                layout->addWidget(new StudyTable(paragraph, page), 0, Qt::AlignLeft);
                break;
        }
    }
    layout->addStretch(1);
    setWidget(page);  // deletes the page before
}

std::string TStudyView::SelectedText() const {
    if (!widget()) return {};
    for (const QLabel* label : widget()->findChildren<QLabel*>())
        if (label->hasSelectedText()) return label->selectedText().toUtf8().toStdString();
    return {};
}

std::vector<QTableWidget*> TStudyView::Tables() const {
    std::vector<QTableWidget*> tables;
    if (widget())
        for (QTableWidget* table : widget()->findChildren<QTableWidget*>()) tables.push_back(table);
    return tables;
}

void TStudyView::contextMenuEvent(QContextMenuEvent* event) {
    QMenu menu;
    popupMenu_.Popup(menu, this, *event);
    event->accept();
}

void CopyText(const std::string& text) { QGuiApplication::clipboard()->setText(FromUtf8(text)); }

}  // namespace forms
