/*
 * A push button painted wholly by the library. paintEvent fetches a stock symbol if one is needed,
 * and DrawButton draws the face for the current look and then the glyph and caption through
 * TStyGlyph. The picture comes either from the button itself or from a shared image list, which
 * the button follows through a change link and forgets when the list is destroyed. Changes to the
 * glyph, layout, font and text effects flow into SettingsChanged, which does nothing while a
 * design is being read; Loaded then refreshes once. The mouse handlers track the hot state and run
 * pool-timer repeated clicks, and Click either opens the drop-down menu or ends the enclosing
 * dialog with ModalResult.
 */
#include "controls/styled/sty_custom_button.h"

#include "controls/styled/sty_application.h"
#include "controls/styled/sty_captions.h"
#include "controls/styled/sty_container_global.h"
#include "controls/styled/sty_custom_control.h"
#include "controls/styled/sty_draw_text.h"
#include "controls/styled/sty_glyph_stock.h"
#include "controls/styled/sty_image_lists.h"
#include "controls/styled/sty_layout.h"
#include "controls/styled/sty_theme.h"

#include <algorithm>

#include <QDialog>
#include <QKeySequence>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QShortcut>
#include <QToolTip>

using namespace tav::styled;

// Starts with the system button-face colour and a size of 75×25 pixels.
TStyCustomButton::TStyCustomButton(QWidget *parent)
    : QPushButton(parent), color_(SysBtnFace()), layout_(new TStyButtonLayout(this)),
      fontFX_(new TStyFxCaption(this))
{
    // These callbacks capture this, so the destructor clears them before the members are torn
    // down.
    glyph_.OnChange = [this](TStyGlyph *) { SettingsChanged(TSource::Settings); };
    layout_->OnChange = [this](TStyObject *) { SettingsChanged(TSource::Settings); };
    fontFX_->OnChange = [this](TStyObject *) { SettingsChanged(TSource::FontFX); };
    imageLink_.OnChange = [this](TStyBaseContainer *) { ReloadFromImageList(); };
    // Every press that emits clicked (mouse, keyboard or click()) goes through Click, so OnClick
    // and ModalResult apply to all of them.
    connect(this, &QAbstractButton::clicked, this, [this] { Click(); });
    resize(75, 25);
}

TStyCustomButton::~TStyCustomButton()
{
    // The repeat timer lives in the application's pool and its callback captures this, so it is
    // stopped here first.
    StopRepeat();
    glyph_.OnChange = nullptr;
    layout_->OnChange = nullptr;
    fontFX_->OnChange = nullptr;
    imageLink_.OnChange = nullptr;
    // imageList_ is a QPointer, so only a list that still exists gets unregistered.
    if (imageList_)
        imageList_->UnRegisterChanges(imageLink_);
}

void TStyCustomButton::SetButtonLayout(TStyButtonLayout *value)
{
    if (value)
        layout_->Assign(*value);
}

void TStyCustomButton::SetColor(const QColor &value)
{
    // Setting any colour, even the current one, turns ParentColor off.
    parentColor_ = false;
    if (value == color_)
        return;
    color_ = value;
    update();
}

void TStyCustomButton::SetCancel(bool value)
{
    // Cancel is held as a window-wide Escape shortcut. Turning it off deletes the shortcut;
    // turning it on creates a new one.
    if (value == Cancel())
        return;
    if (!value) {
        delete cancel_;
        cancel_ = nullptr;
        return;
    }
    cancel_ = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    cancel_->setContext(Qt::WindowShortcut);
    connect(cancel_, &QShortcut::activated, this, [this] {
        // A disabled button ignores Escape.
        if (isEnabled())
            Click();
    });
}

void TStyCustomButton::SetParentColor(bool value)
{
    // Turning the flag off, or on without a parent, only records it. With a parent, the colour is
    // copied once at this moment.
    if (!value || !parentWidget()) {
        parentColor_ = value;
        return;
    }
    const QVariant parentColor = parentWidget()->property("Color");
    // The parent's published Color property is preferred; a parent without one supplies its
    // palette's window colour. SetColor clears the flag, so it is set again afterwards.
    SetColor(parentColor.canConvert<QColor>() ? parentColor.value<QColor>()
                                              : parentWidget()->palette().color(QPalette::Window));
    parentColor_ = true;
}

void TStyCustomButton::SetParentFont(bool value)
{
    // An empty font sets nothing of its own: the parent's shows through again.
    if (value) {
        setFont(QFont());
        return;
    }
    // Marking every property as resolved makes the current font the widget's own, so later changes
    // to the parent's font no longer reach it.
    QFont own = font();
    own.setResolveMask(QFont::AllPropertiesResolved);
    setFont(own);
}

bool TStyCustomButton::ShowHint() const
{
    // With ParentShowHint on, the parent's ShowHint property decides; a parent without that
    // property, or no parent at all, lets the tooltip show.
    if (!parentShowHint_)
        return showHint_;
    const QVariant parentShows = parentWidget() ? parentWidget()->property("ShowHint") : QVariant();
    return parentShows.isValid() ? parentShows.toBool() : true;
}

void TStyCustomButton::SetShowHint(bool value)
{
    showHint_ = value;
    parentShowHint_ = false;
}

// The parent's own children in the order Tab visits them.
static QList<QWidget *> StyButtonTabSiblings(const QWidget &parent)
{
    QList<QWidget *> siblings;
    // Walks the focus chain once round from the parent and keeps only direct children.
    // Grandchildren are skipped, and each widget is added at most once.
    for (QWidget *w = parent.nextInFocusChain(); w && w != &parent; w = w->nextInFocusChain())
        if (w->parentWidget() == &parent && !siblings.contains(w))
            siblings.append(w);
    return siblings;
}

int TStyCustomButton::TabOrder() const
{
    if (!parentWidget())
        return -1;
    // The const_cast only matches the list's element type for indexOf; a button that is not found
    // gives -1.
    return int(StyButtonTabSiblings(*parentWidget()).indexOf(const_cast<TStyCustomButton *>(this)));
}

void TStyCustomButton::SetTabOrder(int value)
{
    if (!parentWidget() || value < 0)
        return;
    QList<QWidget *> siblings = StyButtonTabSiblings(*parentWidget());
    siblings.removeAll(this);
    // A value past the end puts the button last: with 3 other siblings, 7 becomes index 3.
    siblings.insert(std::min<qsizetype>(value, siblings.size()), this);
    // The toolkit reorders only widgets that take focus; a place in the order is kept also for one
    // that Tab skips.
    QList<Qt::FocusPolicy> policies;
    for (QWidget *w : siblings) {
        policies.append(w->focusPolicy());
        if (w->focusPolicy() == Qt::NoFocus)
            w->setFocusPolicy(Qt::TabFocus);
    }
    // Chaining each neighbouring pair rebuilds the whole order: A then B, B then C, C then D.
    for (qsizetype i = 0; i + 1 < siblings.size(); ++i)
        QWidget::setTabOrder(siblings[i], siblings[i + 1]);
    // Policies are restored by index in the order they were saved, so NoFocus widgets stay out of
    // Tab but keep their place.
    for (qsizetype i = 0; i < siblings.size(); ++i)
        siblings[i]->setFocusPolicy(policies[i]);
}

void TStyCustomButton::SetFontFX(TStyFxCaption *value)
{
    if (value)
        fontFX_->Assign(*value);
}

void TStyCustomButton::SetGlyph(const QImage &value)
{
    // A picture set by hand replaces the image list, but while a design is being read the list
    // stays linked.
    if (!Loading() && imageList_)
        UnlinkImageList();
    glyph_.SetGlyph(value);
    update();
}

void TStyCustomButton::SetUseCaption(bool value)
{
    if (value == useCaption_)
        return;
    useCaption_ = value;
    SettingsChanged(TSource::None);
}

void TStyCustomButton::SetMultiLine(bool value)
{
    if (value == multiLine_)
        return;
    multiLine_ = value;
    SettingsChanged(TSource::None);
}

void TStyCustomButton::SetNumGlyphs(int value)
{
    if (value == glyph_.NumGlyphs())
        return;
    glyph_.SetNumGlyphs(value);
    update();
}

void TStyCustomButton::SetExtStyle(TStyUserButtonStyle value)
{
    if (value == extStyle_)
        return;
    // The flat uncoloured, navigator and explorer looks draw the glyph uncoloured.
    glyph_.SetUnColored(value == ubsFlatUnColored || value == ubsNavigator || value == ubsExplorer);
    extStyle_ = value;
    update();
}

void TStyCustomButton::SetStockGlyphKind(int value)
{
    if (value == stockGlyphKind_)
        return;
    stockGlyphKind_ = value;
    update();
}

void TStyCustomButton::UnlinkImageList()
{
    imageList_->UnRegisterChanges(imageLink_);
    // Drops the destroyed connection made in SetImageList along with the change link.
    disconnect(imageList_, nullptr, this, nullptr);
    imageList_ = nullptr;
}

void TStyCustomButton::SetImageList(TStyCustomImageList *value)
{
    if (value == imageList_)
        return;
    if (imageList_)
        UnlinkImageList();
    imageList_ = value;
    if (value) {
        value->RegisterChanges(imageLink_);
        // The list has already dropped the link when it goes; only the reference is left to clear.
        connect(value, &QObject::destroyed, this, [this] { imageList_ = nullptr; });
    }
    // Reloads even for a null list, which clears the glyph unless a stock symbol is set.
    ReloadFromImageList();
}

void TStyCustomButton::SetIndex(int index, int value)
{
    // Negative indexes are ignored. indexes_[0] is ImageIndex and indexes_[1] is ListIndex, and
    // only a linked list triggers a reload.
    if (value < 0 || value == indexes_[index])
        return;
    indexes_[index] = value;
    if (imageList_)
        ReloadFromImageList();
}

void TStyCustomButton::ReloadFromImageList()
{
    // A stock symbol takes precedence: the list never overwrites it.
    if (stockGlyphKind_ != 0)
        return;
    // An invalid index clears the picture rather than keeping the old one.
    if (!imageList_ || !imageList_->IsValidIndex(ListIndex(), ImageIndex()))
        glyph_.SetGlyph(QImage());
    else
        glyph_.SetGlyph(imageList_->GetBitmap(ListIndex(), ImageIndex()));
    update();
}

void TStyCustomButton::DefineProperties(TStyFiler &filer)
{
    // Internal is stored only for one of the global lists. Glyph is stored only when there is no
    // list or when a stock symbol is set.
    filer.DefineProperty(
        QStringLiteral("Internal"), [this](const QVariant &value) { SetImageList(ReadGlobalListRef(value)); },
        [this] { return WriteGlobalListRef(imageList_); }, IsGlobalList(imageList_));
    filer.DefineProperty(
        QStringLiteral("Glyph"), [this](const QVariant &value) { SetGlyph(value.value<QImage>()); },
        [this] { return QVariant(Glyph()); }, GlyphStored());
    // The older designs' three button looks; any other name is passed over.
    filer.DefineProperty(
        QStringLiteral("Style"),
        [this](const QVariant &value) {
            const QString name = value.toString();
            // Read only: with no writer and no data it is never written. The field is set
            // directly, and Loaded repaints afterwards.
            if (name == QLatin1String("nbsAutoDetect"))
                extStyle_ = ubsAutoDetect;
            else if (name == QLatin1String("nbsWin31"))
                extStyle_ = ubsWin31;
            else if (name == QLatin1String("nbsWin40"))
                extStyle_ = ubsWin40;
        },
        nullptr, false);
}

void TStyCustomButton::Loaded()
{
    TStyLoadable::Loaded();
    // Settings were not applied during reading, so the list's picture is fetched now if its index
    // is valid, and the button is repainted once.
    if (imageList_ && imageList_->IsValidIndex(ListIndex(), ImageIndex()))
        ReloadFromImageList();
    update();
}

void TStyCustomButton::setVisible(bool visible)
{
    // Hiding drops the hot state and stops any repeat, so neither carries over to the next show.
    if (!visible) {
        hot_ = false;
        StopRepeat();
    }
    QPushButton::setVisible(visible);
}

void TStyCustomButton::SettingsChanged(TSource sender)
{
    // Changes during loading are skipped; Loaded repaints once at the end.
    if (Loading())
        return;
    if (sender == TSource::Font || sender == TSource::FontFX) {
        // A font that only comes in fixed sizes cannot be turned.
        if (fontFX_->Angle() != 0 && !IsTrueTypeFont(font())) {
            // Turned text needs a non-TrueType font replaced. A new angle switches the font to
            // Arial and keeps the angle, while a new font resets the angle to 0. setFont raises a
            // FontChange, which comes back here as a font change.
            if (sender == TSource::FontFX) {
                QFont turnable = font();
                turnable.setFamily(QStringLiteral("Arial"));
                setFont(turnable);
                return;
            }
            fontFX_->SetAngle(0);
        }
    }
    update();
}

void TStyCustomButton::Click()
{
    // Outside an open drop-down, a button with a menu runs OnClick and then opens the menu instead
    // of ending its dialog.
    if (dropDownMenu_ && !dropping_) {
        if (OnClick)
            OnClick(this);
        DropDown();
        return;
    }
    // The dialog and the result are captured before OnClick, which may change ModalResult or
    // destroy the window; the QPointer becomes null if the dialog goes.
    const QPointer<QDialog> dialog = qobject_cast<QDialog *>(window());
    const int result = modalResult_;
    if (OnClick)
        OnClick(this);
    // A result of 0 leaves the dialog open; ModalResult 1 ends it with done(1), the value of
    // QDialog::Accepted.
    if (dialog && result != 0)
        dialog->done(result);
}

void TStyCustomButton::DropDown()
{
    if (!dropDownMenu_ || dropping_)
        return;
    // The button takes focus so that it draws as active while the menu is up.
    if (!Active())
        setFocus();
    setDown(true);
    // repaint draws the pressed face immediately, before the menu appears.
    repaint();
    dropping_ = true;
    if (OnDropDown)
        OnDropDown(this);
    // The menu opens below the button at the indent, or with DropDownRight at its right edge, the
    // indent measured downward. Indent 5 on a 75×25 button gives (5,25) or (75,5).
    const QPoint at = dropDownRight_ ? QPoint(width(), dropDownIndent_) : QPoint(dropDownIndent_, height());
    // exec runs a nested loop during which the button may be deleted; the guard then returns
    // without touching any members.
    const QPointer<TStyCustomButton> alive(this);
    dropDownMenu_->exec(mapToGlobal(at));
    if (!alive)
        return;
    // The click that closed the menu must not go on to another widget.
    if (QWidget *grabber = QWidget::mouseGrabber())
        grabber->releaseMouse();
    dropping_ = false;
    drawState_ = dsNormal;
    setDown(false);
    update();
}

void TStyCustomButton::StartRepeat()
{
    // The pool timer first fires after RepeatingDelay, and it clicks only while the mouse is still
    // over the button.
    repeatTimer_ = StyApplication().AddTimer(repeatingDelay_, [this](QObject *) {
        if (hot_)
            RepeatTick();
    });
}

void TStyCustomButton::StopRepeat()
{
    // The id is cleared first so that nothing sees a running timer, and the callback is detached
    // before the timer is removed.
    const std::uint16_t ident = repeatTimer_;
    repeatTimer_ = 0;
    TStyTimerItem *timer = ident != 0 ? StyApplication().GetTimer(ident) : nullptr;
    if (!timer)
        return;
    timer->OnTimer = nullptr;
    timer->SetEnabled(false);
    StyApplication().RemoveTimer(ident);
}

void TStyCustomButton::RepeatTick()
{
    // The first tick switches the timer from the delay to the interval. With the defaults, a held
    // button clicks after 500 ms and then every 100 ms.
    if (TStyTimerItem *timer = StyApplication().GetTimer(repeatTimer_))
        timer->SetInterval(repeatingInterval_);
    Click();
}

void TStyCustomButton::DrawContent(QPainter &painter, const QRect &rect, unsigned textFlags)
{
    // Text always gets the disabled 3D flag; tsEnabled is added only when the button is enabled.
    const unsigned textState = (isEnabled() ? tsEnabled : 0) | tsDisabled3D;
    glyph_.Draw(painter, useCaption_ ? text() : QString(), *layout_, *fontFX_, textFlags, textState, 0, rect,
                drawState_);
}

void TStyCustomButton::DrawButton(QPainter &painter)
{
    QRect rect = this->rect();
    // Disabled takes priority over pressed, and pressed over hot; the result is kept for DrawState
    // and the glyph.
    drawState_ = !isEnabled() ? dsDisabled : isDown() ? dsPressed : hot_ ? dsHot : dsNormal;
    unsigned flags = bfNormalFrame;
    if (Active())
        flags |= bfActive;
    if (hasFocus())
        flags |= bfFocused;
    if (hot_)
        flags |= bfMouseOver;
    // Only the explorer and XP looks get the background filled with Color before the face is
    // drawn.
    if (extStyle_ == ubsExplorer || extStyle_ == ubsExplorerColored || extStyle_ == ubsWinXP ||
        extStyle_ == ubsWinXPCombo || extStyle_ == ubsWinXPTool)
        painter.fillRect(rect, color_);
    DrawButtonFace(this, painter, hot_, color_, flags, drawState_, extStyle_, rect);
    // A themed XP combo button draws only its face, without caption or glyph.
    if (extStyle_ == ubsWinXPCombo && GetUseThemes())
        return;
    painter.setFont(font());
    painter.setPen(palette().color(QPalette::ButtonText));
    DrawContent(painter, rect, multiLine_ ? DT_WORDBREAK : DT_SINGLELINE);
}

bool TStyCustomButton::event(QEvent *event)
{
    // With tooltips off, the tooltip event is swallowed as handled, so the base class shows
    // nothing.
    if (event->type() == QEvent::ToolTip && !ShowHint()) {
        event->ignore();
        return true;
    }
    if (event->type() == CM_STYTHEMECHANGED || event->type() == ThemeChangedEventType()) {
        update();
        return true;
    }
    return QPushButton::event(event);
}

void TStyCustomButton::paintEvent(QPaintEvent *)
{
    // The stock symbol is fetched on the first paint that finds no picture, and it is set as a
    // single glyph image.
    if (stockGlyphKind_ != 0 && glyph_.Bitmap().isNull()) {
        QImage symbol;
        LoadStockGlyph(&symbol, stockGlyphKind_);
        glyph_.SetGlyph(symbol);
        glyph_.SetNumGlyphs(1);
    }
    QPainter painter(this);
    DrawButton(painter);
}

void TStyCustomButton::changeEvent(QEvent *event)
{
    QPushButton::changeEvent(event);
    if (event->type() == QEvent::EnabledChange)
        update();
    else if (event->type() == QEvent::FontChange)
        SettingsChanged(TSource::Font);
}

void TStyCustomButton::enterEvent(QEnterEvent *event)
{
    QPushButton::enterEvent(event);
    // OnMouseEnter fires only when the last paint was normal, so not for a pressed or disabled
    // button.
    if (drawState_ == dsNormal && OnMouseEnter)
        OnMouseEnter(this);
    if (!hot_) {
        hot_ = true;
        update();
    }
}

void TStyCustomButton::leaveEvent(QEvent *event)
{
    QPushButton::leaveEvent(event);
    if (OnMouseExit)
        OnMouseExit(this);
    if (hot_) {
        hot_ = false;
        drawState_ = dsNormal;
        update();
    }
    // HideHint is on by default, so leaving hides whatever tooltip the application is showing.
    if (hideHint_)
        QToolTip::hideText();
}

void TStyCustomButton::mousePressEvent(QMouseEvent *event)
{
    QPushButton::mousePressEvent(event);
    // Only a left press with no timer running starts one; a double click arrives as a second press
    // and finds repeatTimer_ already set.
    if (event->button() == Qt::LeftButton && repeatedClick_ && repeatTimer_ == 0)
        StartRepeat();
}

void TStyCustomButton::mouseReleaseEvent(QMouseEvent *event)
{
    QPushButton::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && repeatedClick_)
        StopRepeat();
}

void TStyCustomButton::moveEvent(QMoveEvent *event)
{
    QPushButton::moveEvent(event);
    // Moves and resizes during loading are not reported to subclasses.
    if (!Loading())
        BoundsChanged(2);
}

void TStyCustomButton::resizeEvent(QResizeEvent *event)
{
    QPushButton::resizeEvent(event);
    if (!Loading())
        BoundsChanged(1);
}
