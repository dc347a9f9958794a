/*
 * Draws the Spectrum keyboard once into an image and shows it in a window of its own.
 * KeyboardChart lays out the 4 x 10 Teclas table as rounded keys, with each key's five legends in
 * their colours, then adds DrawStripes. TTeclado keeps the image and paints it, with a
 * language-bound note below. The window title follows the language's menu caption.
 */
#include "ui/Teclado.h"

#include <QLabel>
#include <QPainter>
#include <string_view>

#include "ui/Artwork.h"
#include "ui/Idioma.h"

namespace {

struct TTecla {
    const char* cap;     // the letter, digit or name on the key
    const char* keyword; // on the key, white
    const char* symbol;  // on the key, red: with symbol shift
    const char* above;   // above the key, green: extended mode
    const char* below;   // below the key, red: extended mode with symbol shift
};

// The four rows of ten keys, left to right.
constexpr TTecla Teclas[4][10] = {
    {{"1", "EDIT", "!", "BLUE", "DEF FN"},
     {"2", "CAPS LOCK", "@", "RED", "FN"},
     {"3", "TRUE VIDEO", "#", "MAGENTA", "LINE"},
     {"4", "INV. VIDEO", "$", "GREEN", "OPEN #"},
     {"5", "\u2190", "%", "CYAN", "CLOSE #"},
     {"6", "\u2193", "&", "YELLOW", "MOVE"},
     {"7", "\u2191", "'", "WHITE", "ERASE"},
     {"8", "\u2192", "(", "", "POINT"},
     {"9", "GRAPHICS", ")", "", "CAT"},
     {"0", "DELETE", "_", "BLACK", "FORMAT"}},
    {{"Q", "PLOT", "<=", "SIN", "ASN"},
     {"W", "DRAW", "<>", "COS", "ACS"},
     {"E", "REM", ">=", "TAN", "ATN"},
     {"R", "RUN", "<", "INT", "VERIFY"},
     {"T", "RAND", ">", "RND", "MERGE"},
     {"Y", "RETURN", "AND", "STR$", "["},
     {"U", "IF", "OR", "CHR$", "]"},
     {"I", "INPUT", "AT", "CODE", "IN"},
     {"O", "POKE", ";", "PEEK", "OUT"},
     {"P", "PRINT", "\"", "TAB", "\u00A9"}},
    {{"A", "NEW", "STOP", "READ", "~"},
     {"S", "SAVE", "NOT", "RESTORE", "|"},
     {"D", "DIM", "STEP", "DATA", "\\"},
     {"F", "FOR", "TO", "SGN", "{"},
     {"G", "GO TO", "THEN", "ABS", "}"},
     {"H", "GO SUB", "\u2191", "SQR", "CIRCLE"},
     {"J", "LOAD", "-", "VAL", "VAL$"},
     {"K", "LIST", "+", "LEN", "SCREEN$"},
     {"L", "LET", "=", "USR", "ATTR"},
     {"ENTER", "", "", "", ""}},
    {{"CAPS SHIFT", "", "", "", ""},
     {"Z", "COPY", ":", "LN", "BEEP"},
     {"X", "CLEAR", "\u00A3", "EXP", "INK"},
     {"C", "CONT", "?", "LPRINT", "PAPER"},
     {"V", "CLS", "/", "LLIST", "FLASH"},
     {"B", "BORDER", "*", "BIN", "BRIGHT"},
     {"N", "NEXT", ",", "INKEY$", "OVER"},
     {"M", "PAUSE", ".", "PI", "INVERSE"},
     {"SYMBOL SHIFT", "", "", "", ""},
     {"BREAK SPACE", "", "", "", ""}},
};

// The note strip sits below the chart, so the window is 640 x 298.
constexpr int ChartWidth = 640, ChartHeight = 250, NoteHeight = 48;
// With a Pitch of 60 and keys 50 wide, 10 pixels separate keys. Rows 58 apart with keys 26 high
// leave room for the 11-pixel lines above and below.
constexpr int KeyWidth = 50, KeyHeight = 26, RowHeight = 58, Pitch = 60;
// The case colour is used both for the chart and the note strip, so the two match.
const QColor Case(24, 24, 26), Rubber(70, 70, 78), Green(0, 200, 80), Red(230, 40, 40);

void DrawKey(QPainter& p, const TTecla& t, QRect key) {
    p.setPen(Qt::NoPen);
    p.setBrush(Rubber);
    p.drawRoundedRect(key, 4, 4);
    QFont small = p.font();
    small.setPixelSize(8);
    p.setFont(small);
    p.setPen(Green);
    // This line ends 1 pixel above the key and is 5 pixels wider on each side, giving long words
    // such as "DEF FN" more room.
    p.drawText(QRect(key.left() - 5, key.top() - 12, key.width() + 10, 11), Qt::AlignCenter,
               QString::fromUtf8(t.above));
    p.setPen(Red);
    // bottom() is top + height - 1, so + 2 leaves a 1-pixel gap under the key.
    p.drawText(QRect(key.left() - 5, key.bottom() + 2, key.width() + 10, 11), Qt::AlignCenter,
               QString::fromUtf8(t.below));
    p.drawText(key.adjusted(0, 2, -3, 0), Qt::AlignRight | Qt::AlignTop, QString::fromUtf8(t.symbol));
    p.setPen(Qt::white);
    // Keywords over 8 bytes, such as "CAPS LOCK", get 7 pixels, while "GRAPHICS" keeps 8. setFont
    // is needed again because the painter holds its own copy of the font.
    if (std::string_view(t.keyword).size() > 8) small.setPixelSize(7);
    p.setFont(small);
    p.drawText(key.adjusted(0, 0, 0, -2), Qt::AlignHCenter | Qt::AlignBottom, QString::fromUtf8(t.keyword));
    // A letter or digit big at the top left; a name ("CAPS SHIFT") small, one word a line.
    const bool name = std::string_view(t.cap).size() > 1;
    QFont big = p.font();
    big.setPixelSize(name ? 8 : 13);
    big.setBold(true);
    p.setFont(big);
    // Names are centred with word wrap, so "CAPS SHIFT" takes two lines.
    p.drawText(key.adjusted(3, 1, -2, 0),
               name ? Qt::AlignCenter | Qt::TextWordWrap : Qt::AlignLeft | Qt::AlignTop,
               QString::fromUtf8(t.cap));
}

} // namespace

QImage KeyboardChart() {
    QImage chart(ChartWidth, ChartHeight, QImage::Format_RGB32);
    chart.fill(Case);
    QPainter p(&chart);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 10; ++column) {
            // Each row sits a little further right, as on the machine.
            const QRect key(20 + row * 10 + column * Pitch, 22 + row * RowHeight, KeyWidth, KeyHeight);
            DrawKey(p, Teclas[row][column], key);
        }
    DrawStripes(p, ChartWidth - 120, ChartHeight, 30, 10);
    return chart;
}

// Qt::Window makes it a top-level window despite the parent. The chart is drawn only once, here.
TTeclado::TTeclado(QWidget* parent) : QWidget(parent, Qt::Window), chart_(KeyboardChart()) {
    setObjectName(QStringLiteral("Teclado"));
    setWindowTitle(QStringLiteral("Teclado"));
    Idioma().Bind(this, "MENUS", "Teclado", [this](const QString& caption, const QString&) {
        // The menu caption's mnemonic ampersand is removed for the title.
        setWindowTitle(QString(caption).remove(QLatin1Char('&')));
    });
    // Under the chart, how the PC's keys reach it.
    auto* note = new QLabel(this);
    note->setObjectName(QStringLiteral("TecladoPC"));
    note->setWordWrap(true);
    note->setStyleSheet(QStringLiteral("color: white"));
    // The label is placed by hand with 12-pixel margins and sits 4 pixels short of the strip.
    note->setGeometry(12, ChartHeight, ChartWidth - 24, NoteHeight - 4);
    Idioma().Bind("MOXTEL", "Teclado PC", note);
    setFixedSize(ChartWidth, ChartHeight + NoteHeight);
}

void TTeclado::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.drawImage(0, 0, chart_);
    // The note strip is filled with the case colour so the white note text sits on it.
    p.fillRect(0, ChartHeight, ChartWidth, NoteHeight, Case);
}
