// The main window in one file, over 500 lines: the code that places and wires
// its controls reads best in one piece; the table of their twip positions is
// form1layout.h, which the measurements read too.
#include "ui/card/form1.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QProxyStyle>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "model/cellnumber.h"
#include "model/gametable.h"
#include "model/gametexts.h"
#include "model/renumbering.h"
#include "model/spokentexts.h"
#include "ui/desktop/announcer.h"
#include "ui/controls/assistiveview.h"
#include "ui/card/cardsize.h"
#include "ui/card/cardwidget.h"
#include "ui/card/cellcursor.h"
#include "ui/card/clicklabel.h"
#include "ui/controls/fittedfont.h"
#include "ui/controls/focusring.h"
#include "ui/card/form1layout.h"
#include "ui/card/gameselector.h"
#include "ui/card/helpmenu.h"
#include "ui/controls/namedcombobox.h"
#include "ui/controls/tallbutton.h"
#include "ui/controls/twips.h"
#include "ui/controls/windowfonts.h"

namespace bingo {

namespace {

using form1layout::CardControls;
using form1layout::kCards;
using form1layout::kCellPitch;
using form1layout::panel;

// The bottom row of cards shows its numbers left-aligned.
constexpr bool leftAligned(int card) { return card >= 7; }

// Buttons beyond the right edge of the client area: never seen, so they never
// take the keyboard focus and assistive tools never see them either; a click
// (from a test tool) still works.
struct OffWindowButton {
    const char* name;
    const char* caption;
    std::function<void()> Form1Actions::*action; // nullptr: no action
};

const std::array<OffWindowButton, 8> kOffWindowButtons = {{
    {"Command4", "Register Card", &Form1Actions::sendCard1},
    {"Command11", "Command11", &Form1Actions::sendCard2},
    {"Command5", "Speak", &Form1Actions::speakTest},
    {"Command6", "ESP", &Form1Actions::espTest},
    {"Command7", "GetText", &Form1Actions::showChatText},
    {"Command10", "AutoMark", &Form1Actions::markCards1And2},
    {"Command8", "Command8", nullptr},
    {"Command9", "Command9", nullptr},
}};
constexpr int kOffWindowLeft = 5760;

const QColor kBackColour(0x40, 0x00, 0x40); // &H00400040&, dark purple
const QColor kRedText(Qt::red);
constexpr double kPanelPoints = 8.25; // labels, selectors, buttons and cells
constexpr double kTallButtonPoints = 12;

// Every caption each control can show, for fitting its font once to all of them.
const QStringList kRegistrationCaptions = {QString::fromLatin1(kUnregisteredCaption),
                                           QString::fromLatin1(kRegisteredCaption),
                                           QString::fromLatin1(kRecoveredCaption)};
const QStringList kAutomarkCaptions = {QString::fromLatin1(kAutomarkOffCaption),
                                       QString::fromLatin1(kAutomarkOnCaption)};
// The toolkit is scaled before the window exists, so a new size waits for the next start.
const char* const kCardSizeNote = "Takes effect when Bingo Qiv Card starts again";

std::string practiceLogText(const QString& path)
{
    return "The practice world keeps its room in this file: everything said there, the ESPs the card sent "
           "and what the caller made of them.\n\n" +
           path.toStdString();
}

const QStringList kShowMoreCaptions = {QStringLiteral("Show More >>>"), QStringLiteral("Show More >>"),
                                       QStringLiteral("<< Hide More")};

template <typename W> W* place(W* widget, const char* name, int left, int top, int width, int height)
{
    widget->setObjectName(QString::fromLatin1(name));
    widget->setGeometry(px(left), px(top), px(width), px(height));
    return widget;
}

template <typename W> W* place(W* widget, const form1layout::Place& at)
{
    widget->setObjectName(QString::fromLatin1(at.name.data(), static_cast<qsizetype>(at.name.size())));
    widget->setGeometry(px(at.left), px(at.top), px(at.width), px(at.height));
    return widget;
}

void setTextColour(QWidget* widget, const QColor& colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, colour);
    widget->setPalette(palette);
}

// The menu bar's style: a lone Alt leaves the menu bar alone. A screen
// reader's bridge that gives up waiting on a key posts the keys it held
// again, so the Alt of Alt+Down can arrive alone, and the next Return would
// then choose a menu item (File › Exit ends the card at once). Alt+F and the
// other menu keys still open their menus.
class NoLoneAltStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override
    {
        if (hint == QStyle::SH_MenuBar_AltKeyNavigation)
            return 0;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

QLabel* makeLabel(QWidget* parent, const form1layout::Place& at, const char* caption, const QColor& colour)
{
    auto* label = place(new QLabel(QString::fromLatin1(caption), parent), at);
    label->setTextFormat(Qt::PlainText);
    setTextColour(label, colour);
    return label;
}

} // namespace

Form1::Form1(CardModel& model, Dialogs& dialogs, Form1Actions actions, QWidget* parent, LinkTimerFactory timers)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint |
                          Qt::WindowStaysOnTopHint | Qt::MSWindowsFixedSizeDialogHint),
      model_(model), dialogs_(dialogs), actions_(std::move(actions)), clickWait_(timers())
{
    setObjectName(QStringLiteral("Form1"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The window is exactly the menu bar and the client; the player cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    menuBar_ = new QMenuBar(this);
    menuBar_->setObjectName(QStringLiteral("menuBar"));
    auto* menuStyle = new NoLoneAltStyle(QApplication::style()->name());
    menuStyle->setParent(menuBar_);
    menuBar_->setStyle(menuStyle);
    layout->setMenuBar(menuBar_);

    client_ = new QWidget(this);
    client_->setObjectName(QStringLiteral("client"));
    client_->setAutoFillBackground(true);
    QPalette palette = client_->palette();
    palette.setColor(QPalette::Window, kBackColour);
    client_->setPalette(palette);
    client_->setFont(sansFont(kPanelPoints));
    client_->setFixedSize(kClientWidth, kOneRowHeight);
    layout->addWidget(client_);

    buildPanel();
    buildCards();
    buildOffWindowControls();
    announcer_ = new Announcer(client_);
    buildMenus();
    orderTabStops();
    updateTabStops();
    // A window with no focus gives it to its first control in the Tab order,
    // the BINGO button, where a stray Enter would claim: card 1 takes it first.
    cards_[1]->setFocus(Qt::OtherFocusReason);
    new FocusRing(this);

    titleChanged();
    selectorTextChanged(Selector::BingoGames);
    selectorTextChanged(Selector::JackpotGames);
    hostNameChanged();
    automarkChanged();
    for (int card = 1; card <= kCardCount; ++card)
        registrationChanged(card);
    model_.addObserver(this);

    layout->activate();
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

Form1::~Form1() { model_.removeObserver(this); }

void Form1::run(const std::function<void()>& action)
{
    if (action)
        action();
}

void Form1::tellIfNotSent(bool sent)
{
    if (!sent)
        dialogs_.message(kNoHostClaimText, kNoHostClaimTitle, MessageIcon::Information);
}

void Form1::buildPanel()
{
    Command1_ = place(new TallButton(QStringLiteral("BINGO"), client_), panel("Command1"));
    fitCaptions(Command1_, serifFont(kTallButtonPoints), {Command1_->text()});
    connect(Command1_, &QPushButton::clicked, this, [this] { tellIfNotSent(model_.Command1Click()); });

    Command2_ = place(new TallButton(QStringLiteral("JACKPOT"), client_), panel("Command2"));
    fitCaptions(Command2_, serifFont(kTallButtonPoints), {Command2_->text()});
    connect(Command2_, &QPushButton::clicked, this, [this] { tellIfNotSent(model_.Command2Click()); });

    auto* Label2 = makeLabel(client_, panel("Label2"), "Bingo Game:", kRedText);
    auto* Label3 = makeLabel(client_, panel("Label3"), "Jackpot Game:", kRedText);
    for (QLabel* label : {Label2, Label3})
        fitCaptions(label, sansFont(kPanelPoints), {label->text()});
    bingogames_ = place(new GameSelector(true, client_), panel("bingogames"));
    jackpotgames_ = place(new GameSelector(false, client_), panel("jackpotgames"));
    // Each label names its selector to assistive tools, the text inside it too.
    Label2->setBuddy(bingogames_);
    Label3->setBuddy(jackpotgames_);
    for (Selector which : {Selector::BingoGames, Selector::JackpotGames}) {
        GameSelector* box = selector(which);
        // Named for what it chooses, not by the text it holds.
        const QString chooses = (which == Selector::BingoGames ? Label2 : Label3)->text();
        nameComboBox(box, chooses);
        box->lineEdit()->setAccessibleName(chooses);
        connect(box->lineEdit(), &QLineEdit::textEdited, this,
                [this, which](const QString& text) { selectorEdited(which, text); });
        connect(box, &QComboBox::textActivated, this, [this, which](const QString& text) {
            model_.status().setSelectorText(which, text.toUtf8().toStdString());
        });
    }

    Command3_ = place(new QPushButton(client_), panel("Command3"));
    fitCaptions(Command3_, sansFont(kPanelPoints), kAutomarkCaptions);
    connect(Command3_, &QPushButton::clicked, this, [this] {
        run(actions_.switchAutomark);
        // The caption's change alone reaches a screen reader as nothing it can say.
        announce(QString::fromLatin1(model_.status().automarkOn() ? kAutomarkOnSpoken : kAutomarkOffSpoken));
    });

    auto* Line1 = place(new QFrame(client_), panel("Line1"));
    Line1->setFrameShape(QFrame::HLine);
    Line1->setFrameShadow(QFrame::Plain);
    Line1->setLineWidth(1);
    setTextColour(Line1, Qt::black);

    auto* Label4 = makeLabel(client_, panel("Label4"), "Host:", kRedText);
    Label4->setAlignment(Qt::AlignRight | Qt::AlignTop);
    fitCaptions(Label4, sansFont(kPanelPoints), {Label4->text()});

    hostnametextbox_ = place(new QLineEdit(client_), panel("hostnametextbox"));
    // The one text the card itself may put there; an avatar's name scrolls.
    fitCaptions(hostnametextbox_, sansFont(kPanelPoints), {QString::fromLatin1(kHostUnknown)});
    Label4->setBuddy(hostnametextbox_);
    connect(hostnametextbox_, &QLineEdit::textEdited, this,
            [this](const QString& text) { model_.status().setHostName(text.toUtf8().toStdString()); });

    Command12_ = place(new QPushButton(QStringLiteral("Show More >>>"), client_), panel("Command12"));
    connect(Command12_, &QPushButton::clicked, this, &Form1::Command12Click);
    Command14_ = place(new QPushButton(QStringLiteral("Show More >>>"), client_), panel("Command14"));
    connect(Command14_, &QPushButton::clicked, this, &Form1::Command14Click);
    for (QPushButton* button : {Command12_, Command14_})
        fitCaptions(button, sansFont(kPanelPoints), kShowMoreCaptions);
}

void Form1::buildCards()
{
    // Any cell of any card gives the same room; the widest two digits and letter must fit it.
    QFont letterFont = sansFont(kPanelPoints);
    letterFont.setBold(true);
    letterFont = fittedFont(letterFont, {QStringLiteral("B"), QStringLiteral("I"), QStringLiteral("N"),
                                         QStringLiteral("G"), QStringLiteral("O")},
                            QSize(CardWidget::kCellSize, CardWidget::kCellSize));
    const QFont numberFont =
        fittedFont(serifFont(kPanelPoints), {QStringLiteral("00"), QStringLiteral("88"), QStringLiteral("75")},
                   CardWidget::textRect(QRect(0, 0, CardWidget::kCellSize, CardWidget::kCellSize)).size());
    const QColor highlightText = palette().color(QPalette::HighlightedText);

    for (int card = 1; card <= kCardCount; ++card) {
        const CardControls& c = kCards[card];
        auto* widget = new CardWidget(model_, card, leftAligned(card), numberFont, letterFont, client_);
        widget->setObjectName(QString::fromLatin1(c.cells));
        widget->move(px(c.left), px(c.top - kCellPitch));
        connect(widget, &CardWidget::clicked, this, &Form1::clickCell);
        connect(widget, &CardWidget::doubleClicked, this, &Form1::askCellNumber);
        connect(widget, &CardWidget::arrowPressed, this, &Form1::moveCursor);
        cards_[card] = widget;

        auto* label = place(new ClickLabel(client_), c.label, c.left, c.labelTop, form1layout::kRegistrationWidth,
                            form1layout::kRegistrationHeight);
        label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        setTextColour(label, card <= 6 ? highlightText : QColor(Qt::white));
        fitCaptions(label, sansFont(kPanelPoints), kRegistrationCaptions);
        label->setSubject(QStringLiteral("Card %1").arg(card));
        connect(label, &ClickLabel::clicked, this, [this, card] {
            if (actions_.registerCard)
                actions_.registerCard(card);
        });
        registrationLabels_[card] = label;
    }
}

void Form1::buildOffWindowControls()
{
    for (std::size_t i = 0; i < kOffWindowButtons.size(); ++i) {
        const OffWindowButton& b = kOffWindowButtons[i];
        auto* button = place(new QPushButton(QString::fromLatin1(b.caption), client_), b.name,
                             kOffWindowLeft + 1320 * static_cast<int>(i / 4), 375 * static_cast<int>(i % 4), 1215,
                             375);
        button->setFocusPolicy(Qt::NoFocus);
        hideFromAssistiveTools(button);
        if (b.action)
            connect(button, &QPushButton::clicked, this, [this, action = b.action] { run(actions_.*action); });
    }

    auto* Command13 = place(new QPushButton(QStringLiteral("Command13"), client_), "Command13", 2400, 1800, 495, 255);
    Command13->hide();
    // The world link's own field; never seen.
    auto* dapitext = place(new QLineEdit(QStringLiteral("Text2"), client_), "dapitext", 2400, 1200, 495, 285);
    dapitext->hide();
    for (QWidget* never : std::initializer_list<QWidget*>{Command13, dapitext})
        hideFromAssistiveTools(never);
}

void Form1::buildMenus()
{
    auto addItem = [](QMenu* menu, const char* name, const QString& caption) {
        QAction* action = menu->addAction(caption);
        action->setObjectName(QString::fromLatin1(name));
        return action;
    };
    auto addSeparator = [](QMenu* menu, const char* name) {
        menu->addSeparator()->setObjectName(QString::fromLatin1(name));
    };

    QMenu* file = menuBar_->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("file"));
    connect(addItem(file, "LoadCardset", QStringLiteral("Load Cardset")), &QAction::triggered, this,
            [this] { run(actions_.loadCardset); });
    connect(addItem(file, "savecurrentcardset", QStringLiteral("Save Current Cardset")), &QAction::triggered, this,
            [this] { run(actions_.saveCardset); });
    addSeparator(file, "blnk");
    QAction* exit = addItem(file, "exit", QStringLiteral("E&xit"));
    exit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_X));
    connect(exit, &QAction::triggered, this, [this] { run(actions_.exitNow); });

    QMenu* options = menuBar_->addMenu(QStringLiteral("Options"));
    options->setObjectName(QStringLiteral("options"));
    connect(addItem(options, "cands", QStringLiteral("Setup")), &QAction::triggered, this,
            [this] { run(actions_.openSetup); });
    addSeparator(options, "blnkspace");
    connect(addItem(options, "PelmarRecovery", QStringLiteral("Pelmar Recovery")), &QAction::triggered, this,
            [this] { run(actions_.recoverCards); });
    // The board is a window of its own beside this one, which it leaves as it is.
    addSeparator(options, "boardspace");
    // The board owns whether it is open (see GameBoard): the check mark shows
    // what it last said, and Ctrl+G here, where the board never has the focus,
    // opens it or brings it forward; the board's own Ctrl+G and Escape close it.
    gameBoard_ = addItem(options, "gameboard", QStringLiteral("Game Board"));
    gameBoard_->setCheckable(true);
    gameBoard_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_G));
    connect(gameBoard_, &QAction::triggered, this, [this] {
        gameBoard_->setChecked(gameBoardOpen_); // a trigger flips the mark; only the board moves it
        run(actions_.goToGameBoard);
    });

    // The whole window, fonts and layout, at a larger size, for a player who reads large print.
    addSeparator(options, "sizespace");
    cardSize_ = options->addMenu(QStringLiteral("Card Size"));
    cardSize_->setObjectName(QStringLiteral("cardsize"));
    auto* sizes = new QActionGroup(cardSize_);
    for (const int percent : kCardSizes) {
        const QByteArray name = "size" + QByteArray::number(percent);
        QAction* size = addItem(cardSize_, name.constData(), QStringLiteral("%1 %").arg(percent));
        size->setCheckable(true);
        size->setActionGroup(sizes);
        connect(size, &QAction::triggered, this, [this, percent] {
            if (actions_.chooseCardSize)
                actions_.chooseCardSize(percent);
        });
    }
    addSeparator(cardSize_, "sizenotespace");
    addItem(cardSize_, "sizenote", QString::fromLatin1(kCardSizeNote))->setEnabled(false);

    QMenu* cardMenu = menuBar_->addMenu(QStringLiteral("&Card"));
    cardMenu->setObjectName(QStringLiteral("card"));
    QAction* nextGame = addItem(cardMenu, "NextGame", QStringLiteral("Next Game"));
    // The classic new-game key; the game board takes it too.
    nextGame->setShortcut(QKeySequence(Qt::Key_F2));
    nextGame->setShortcutContext(Qt::ApplicationShortcut);
    connect(nextGame, &QAction::triggered, this, [this] { run(actions_.nextGame); });
    connect(addItem(cardMenu, "ClearOnly", QStringLiteral("Clear Cards Only")), &QAction::triggered, this, [this] {
        model_.ClearAllCards(false);
        announce(QString::fromLatin1(kAllClearedSpoken));
    });
    connect(addItem(cardMenu, "clrcards", QStringLiteral("Clear Cards And Regenerate New Numbers")),
            &QAction::triggered, this, [this] {
                model_.ClearAllCards(true);
                announce(QString::fromLatin1(kAllClearedNewNumbersSpoken));
            });

    // Never shown in the menu; only its shortcut reaches it.
    auto* allnew = new QAction(QStringLiteral("All &New Cards"), this);
    allnew->setObjectName(QStringLiteral("allnew"));
    allnew->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
    connect(allnew, &QAction::triggered, this, [this] { deal(0); });
    addAction(allnew);

    addSeparator(cardMenu, "space1");
    for (int card = 1; card <= kCardCount; ++card) {
        const CardControls& c = kCards[card];
        const QString n = QString::number(card);
        QMenu* submenu = cardMenu->addMenu(QStringLiteral("Card %1 Control").arg(n));
        submenu->setObjectName(QString::fromLatin1(c.submenu));
        connect(addItem(submenu, c.generate, QStringLiteral("Clear And Generate New Numbas - Card %1").arg(n)),
                &QAction::triggered, this, [this, card] { deal(card); });
        connect(addItem(submenu, c.clear, QStringLiteral("Clear Card %1 (Maintain Current Numbers)").arg(n)),
                &QAction::triggered, this, [this, card] {
                    model_.ClearMarks(card);
                    announce(QString::fromStdString(clearedSpoken(card)));
                });
    }

    addHelpMenu(menuBar_, dialogs_, this);
    help_ = menuBar_->findChild<QMenu*>(QStringLiteral("help"), Qt::FindDirectChildrenOnly);
}

void Form1::deal(int card)
{
    const std::vector<int> registered = model_.registeredCardsDealtBy(card);
    if (!registered.empty() && !dialogs_.askYesNo(renumberingQuestion(registered, "Deal new numbers"), kRenumberingTitle))
        return;
    if (card == 0)
        model_.allnew();
    else
        model_.GenerateNumbers(card);
    announce(QString::fromStdString(dealtSpoken(card)));
}

void Form1::fillSelectors()
{
    const auto entries = [](std::span<const Game> table) {
        QStringList texts{QString::fromLatin1(kNoGame.data(), static_cast<qsizetype>(kNoGame.size()))};
        for (const Game& game : table)
            texts << QString::fromLatin1(game.name.data(), static_cast<qsizetype>(game.name.size()));
        return texts;
    };
    bingogames_->clear();
    bingogames_->addEntries(entries(bingoGameTable()));
    jackpotgames_->clear();
    jackpotgames_->addEntries(entries(jackpotGameTable()));
    for (GameSelector* box : {bingogames_, jackpotgames_}) {
        QStringList captions{QString::fromLatin1(kSelectGame.data(), static_cast<qsizetype>(kSelectGame.size()))};
        for (int i = 0; i < box->count(); ++i)
            captions << box->itemText(i);
        fitCaptions(box, sansFont(kPanelPoints), captions);
    }
    selectorTextChanged(Selector::BingoGames);
    selectorTextChanged(Selector::JackpotGames);
}

void Form1::setGameBoardOpen(bool open)
{
    gameBoardOpen_ = open;
    gameBoard_->setChecked(open);
}

void Form1::setCardSize(int percent)
{
    for (QAction* size : cardSize_->actions())
        if (size->isCheckable())
            size->setChecked(size->objectName() == QStringLiteral("size%1").arg(percent));
}

void Form1::setPracticeLog(const QString& path)
{
    practiceLogPath_ = path;
    if (!practiceLog_ && !path.isEmpty()) {
        practiceLog_ = help_->addAction(QStringLiteral("Practice World Log"));
        practiceLog_->setObjectName(QStringLiteral("PracticeLog"));
        connect(practiceLog_, &QAction::triggered, this, [this] {
            dialogs_.message(practiceLogText(practiceLogPath_), "Practice World Log", MessageIcon::Information);
        });
    }
    if (practiceLog_)
        practiceLog_->setVisible(!path.isEmpty());
}

void Form1::announce(const QString& text) { announcer_->announce(text); }

int Form1::clientHeight() const { return client_->height(); }

void Form1::setClientHeight(int height)
{
    client_->setFixedSize(kClientWidth, height);
    layout()->activate();
    updateTabStops();
}

void Form1::updateTabStops()
{
    // A control of a row the window does not show lies below its bottom edge.
    const auto shown = [this](const QWidget* w) { return w->y() < client_->height(); };
    for (int card = 1; card <= kCardCount; ++card)
        for (QWidget* w : std::initializer_list<QWidget*>{cards_[card], registrationLabels_[card]})
            w->setFocusPolicy(shown(w) ? Qt::StrongFocus : Qt::NoFocus);
    Command14_->setFocusPolicy(shown(Command14_) ? Qt::StrongFocus : Qt::NoFocus);
    if (QWidget* focus = focusWidget(); focus && focus->focusPolicy() == Qt::NoFocus)
        Command12_->setFocus(Qt::OtherFocusReason);
}

void Form1::orderTabStops()
{
    // As the eye reads the window: the cards of each row with their labels,
    // the BINGO button before them and the panel after the first row.
    std::vector<QWidget*> order{Command1_};
    for (int card : {1, 2})
        order.insert(order.end(), {cards_[card], registrationLabels_[card]});
    order.insert(order.end(), {Command2_, bingogames_, jackpotgames_, Command3_, hostnametextbox_, Command12_});
    for (int card = 3; card <= 6; ++card)
        order.insert(order.end(), {cards_[card], registrationLabels_[card]});
    order.push_back(Command14_);
    for (int card = 7; card <= kCardCount; ++card)
        order.insert(order.end(), {cards_[card], registrationLabels_[card]});
    for (std::size_t i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
}

void Form1::moveCursor(int card, int cell, int key)
{
    std::vector<CellPlace> places;
    for (int k = 1; k <= kCardCount; ++k) {
        const CardWidget* w = cards_[k];
        if (w->focusPolicy() == Qt::NoFocus)
            continue;
        for (int i = 1; i <= kCellCount; ++i)
            places.push_back({k, i, w->cellRect(i).translated(w->pos())});
    }
    const CardWidget* from = cards_[card];
    const auto to = cellTowards(places, from->cellRect(cell).translated(from->pos()), key);
    if (!to) {
        // Nothing that way: the cursor stays, which a screen reader would not tell.
        static constexpr std::pair<int, CardEdge> kEdges[] = {{Qt::Key_Left, CardEdge::Left},
                                                              {Qt::Key_Right, CardEdge::Right},
                                                              {Qt::Key_Up, CardEdge::Top},
                                                              {Qt::Key_Down, CardEdge::Bottom}};
        for (const auto& [edgeKey, edge] : kEdges)
            if (edgeKey == key)
                announce(QString::fromStdString(edgeSpoken(card, edge)));
        return;
    }
    // Onto another card too, a screen reader hears the card and then the cell, whose name says its card.
    cards_[to->card]->setCursorCell(to->cell);
    cards_[to->card]->setFocus(Qt::OtherFocusReason);
}

void Form1::Command12Click()
{
    if (clientHeight() != kOneRowHeight) {
        setClientHeight(kOneRowHeight);
        Command12_->setText(QStringLiteral("Show More >>"));
        Command14_->setText(QStringLiteral("Show More >>"));
    } else {
        setClientHeight(kTwoRowsHeight);
        Command12_->setText(QStringLiteral("<< Hide More"));
    }
}

void Form1::Command14Click()
{
    if (clientHeight() != kTwoRowsHeight) {
        setClientHeight(kTwoRowsHeight);
        Command14_->setText(QStringLiteral("Show More >>"));
    } else {
        setClientHeight(kThreeRowsHeight);
        Command14_->setText(QStringLiteral("<< Hide More"));
    }
}

GameSelector* Form1::selector(Selector which) const
{
    return which == Selector::BingoGames ? bingogames_ : jackpotgames_;
}

void Form1::selectorEdited(Selector which, const QString& text)
{
    model_.status().editSelectorText(which, text.toUtf8().toStdString());
    const std::string& now = model_.status().selectorText(which);
    // The model may have put "{Select Game}" back, possibly without a change to
    // tell of; it stands selected, so the next key the player types replaces it.
    if (QString::fromUtf8(now) != text) {
        selectorTextChanged(which);
        if (now == kSelectGame)
            selector(which)->lineEdit()->selectAll();
    }
}

void Form1::cellChanged(int card, int cell) { cards_[card]->updateCell(cell); }

void Form1::registrationChanged(int card)
{
    registrationLabels_[card]->setText(QString::fromUtf8(model_.cards().registration(card)));
    cards_[card]->updateWaiting();
}

void Form1::claimsHeldChanged() { updateWaiting(); }

void Form1::updateWaiting()
{
    for (int card = 1; card <= kCardCount; ++card)
        cards_[card]->updateWaiting();
}

void Form1::titleChanged() { setWindowTitle(QString::fromUtf8(model_.status().title())); }

void Form1::selectorTextChanged(Selector which)
{
    const std::string& text = model_.status().selectorText(which);
    const QString shown = QString::fromUtf8(text);
    GameSelector* box = selector(which);
    if (box->currentText() != shown)
        box->setEditText(shown);
    updateWaiting();
}

void Form1::hostNameChanged()
{
    const QString shown = QString::fromUtf8(model_.status().hostName());
    if (hostnametextbox_->text() != shown)
        hostnametextbox_->setText(shown);
}

void Form1::automarkChanged()
{
    const std::string_view caption = model_.status().automarkCaption();
    Command3_->setText(QString::fromLatin1(caption.data(), static_cast<qsizetype>(caption.size())));
}

void Form1::clickCell(int card, int cell)
{
    model_.clickCell(card, cell);
    clickWait_->start(QApplication::doubleClickInterval(), [this] { model_.settleClick(); });
    announce(clickWords(card, cell));
}

QString Form1::clickWords(int card, int cell) const
{
    if (cell == kCentreCell)
        return QString::fromStdString(centreSpoken(card));
    if (!model_.cards().isRegistered(card))
        return QString::fromStdString(notRegisteredSpoken(card));
    // As the cell's own name says it: its column's letter and its caption, a number said as one.
    const std::string& caption = model_.cards().number(card, cell);
    const auto value = wholeNumber(caption);
    const std::string call = std::string(1, "BINGO"[columnOf(cell)]) + ' ' + (value ? std::to_string(*value) : caption);
    return QString::fromStdString(cellSpoken(card, call, model_.cards().mark(card, cell)));
}

void Form1::askCellNumber(int card, int cell)
{
    clickWait_->stop();
    model_.cancelClick();
    if (cell == kCentreCell)
        return;
    // The box opens beside the cell, and says which it is for.
    const CardWidget* on = cards_[card];
    const QRect r(on->mapToGlobal(on->cellRect(cell).topLeft()), on->cellRect(cell).size());
    const InputSubject subject{r.left(), r.top(), r.width(), r.height(),
                               "For card " + std::to_string(card) + ", column " + "BINGO"[columnOf(cell)]};
    const std::string answer = dialogs_.inputBox(
        "Please enter the bingo number you would like to represent in this cell", "Customize Number", subject);
    if (const auto refusal = model_.CustomizeCell(card, cell, answer))
        dialogs_.message(*refusal, "Number Error", MessageIcon::Information);
}

void Form1::closeEvent(QCloseEvent* event)
{
    run(actions_.unregisterOnClose);
    event->accept();
}

} // namespace bingo
