// The tender screen's card: the brand shown, the card swiped or keyed, the transaction sent to the
// processor on a pending record of the folio, and the slip and the cash drawer after it.

#include <array>
#include <compare>
#include <cstddef>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "folio/folio.h"
#include "folio/folio_link.h"
#include "folio/order_book.h"
#include "payment/card_slip.h"
#include "payment/frmTender.h"
#include "platform/card/card.h"
#include "platform/core/format.h"
#include "platform/core/money.h"
#include "platform/core/value.h"
#include "platform/db/database.h"
#include "platform/db/error.h"
#include "platform/print/printer.h"
#include "platform/ui/ui.h"
#include "settings/amount_boxes.h"
#include "settings/common.h"
#include "settings/receipt_texts.h"
#include "settings/store_settings.h"
#include "settings/tax.h"
namespace pelk::payment {

// ---- Brand display ----

void frmTender::txtCardType_Change() {
    HideBrandButtons();
    const std::string& type = txtCardType.text();
    ui::CommandButton* brand = type == "AMEX"       ? &cmdAmEx
                               : type == "VISA"     ? &cmdVisa
                               : type == "Master"   ? &cmdMaster
                               : type == "Discover" ? &cmdDiscover
                                                    : nullptr;
    if (brand) {
        brand->setVisible(true);
        ShowCardProcessing();
        return;
    }
    cmdNext.setCaption("Submit");
    txtAnswer.setVisible(false);
    ImgXcharge.setVisible(false);
}

void frmTender::HideBrandButtons() {
    for (ui::CommandButton* b : {&cmdAmEx, &cmdVisa, &cmdMaster, &cmdDiscover}) b->setVisible(false);
}

void frmTender::ShowCardProcessing() {
    cmdNext.setCaption("Process");
    txtAnswer.setVisible(true);
    ImgXcharge.setVisible(true);
}

void frmTender::ClearCardFields() {
    for (ui::TextBox* box : {&txtCardNu, &txtCardType, &txtExp, &txtCVC, &txtAddress, &txtZip}) box->setText("");
}

// ---- Card entry ----

CardRun& cardRun() {
    static CardRun run;
    return run;
}

void resetCardRun() { cardRun() = CardRun{}; }

void frmTender::txtCardNu_Click() {
    txtCardNu.setText("");
    txtExp.setText("");
    txtCardNu.setText("-- Swipe Credit Card --");
    txtCardNu.setSelStart(0);
    txtCardNu.setSelLength(23);
}

// The reader ends a swipe with Enter; a typed number has no "%".
void frmTender::txtCardNu_KeyPress(int& keyAscii) {
    if (keyAscii != 13) return;
    if (txtCardNu.text().find('%') == std::string::npos) return;
    ProcessCard();
}

void frmTender::ProcessCard() {
    if (owed_.empty()) {
        ui::MsgBox("Must provide a dollar amount.");
        return;
    }
    if (!ParseSwipe(txtCardNu.text())) return;
    auto askForAmount = [this](const char* message) {
        ui::MsgBox(message, ui::kCritical);
        txtGet.SetFocus();
    };
    switch (mode_) {
        case Mode::Purchase: {
            if (tendered_.empty()) return;
            // A coupon keyed pays its part: the card pays the rest.
            const std::optional<core::Money>& coupon = coupon_.amount();
            const std::optional<core::Money>& due = owed_.amount();
            if (coupon && due && *coupon < *due)
                settings::showAmount(txtGet, tendered_, settings::AmountBox(*due - *coupon));
            else
                settings::showAmount(txtGet, tendered_, owed_);
            CardPurchase();
            break;
        }
        case Mode::Return:
            if (tendered_.empty())
                askForAmount("Please Enter Your Return Amount For This Purchase!!!");
            else
                CardReturn();
            break;
        case Mode::Force:
            if (tendered_.empty())
                askForAmount("Please Enter Your Tender Amount For This Purchase!!!");
            else
                CardPostAuth();
            break;
        case Mode::PreAuth:
            if (tendered_.empty())
                askForAmount("Please Enter Your Tender Amount For This Pre-Auth Purchase!!!");
            else
                CardPreAuth();
            break;
        case Mode::Void:
            break;
    }
}

// Track 1: "%B", the number, "^", the holder, "^", YYMM, further data, "?"; track 2 follows.
bool frmTender::ParseSwipe(const std::string& swipe) {
    CardRun& run = cardRun();
    txtString.setText(swipe);
    std::size_t p1 = swipe.find('^');
    if (p1 == std::string::npos) return false;
    run.HeldCardNumber = p1 > 2 ? swipe.substr(2, p1 - 2) : "";
    std::size_t p2 = swipe.find('^', p1 + 1);
    if (p2 == std::string::npos) return false;
    run.HeldHolderName = swipe.substr(p1 + 1, p2 - p1 - 1);
    run.HeldExpiry = swipe.substr(p2 + 1, 4);
    std::size_t q1 = swipe.find('?');
    run.HeldTrack1 = q1 == std::string::npos ? "" : swipe.substr(0, q1 + 1);
    if (q1 != std::string::npos) {
        std::size_t q2 = swipe.find('?', q1 + 1);
        if (q2 != std::string::npos) run.HeldTrack2 = swipe.substr(q1 + 1, q2 - q1 - 1);
    }
    run.SwipeRead = true;
    ShowSwipedCard();
    return true;
}

namespace {
// MMYY and YYMM are each other's halves swapped.
std::string swapHalves(const std::string& four) {
    if (four.size() < 4) return four.size() > 2 ? four.substr(2) + four.substr(0, 2) : four;
    return four.substr(2, 2) + four.substr(0, 2);
}
}  // namespace

void frmTender::ShowSwipedCard() {
    const CardRun& run = cardRun();
    if (!run.SwipeRead) return;
    txtCardNu.setText(run.HeldCardNumber);
    txtExp.setText(swapHalves(run.HeldExpiry));
}

// A Return is sent only from a swipe, and a Void sends nothing.
frmTender::Outcome frmTender::RunModeTransaction() {
    switch (mode_) {
        case Mode::Purchase:
            return CardPurchase();
        case Mode::Force:
            return CardPostAuth();
        case Mode::PreAuth:
            return CardPreAuth();
        case Mode::Return:
        case Mode::Void:
            break;
    }
    return Outcome::NotRun;
}

frmTender::Outcome frmTender::CardPurchase() {
    if (tendered_.empty()) {
        ui::MsgBox("Please enter your tender amount first.");
        txtGet.SetFocus();
        return Outcome::Refused;
    }
    return send(Operation::Purchase);
}

frmTender::Outcome frmTender::CardPostAuth() { return send(Operation::PostAuth); }

frmTender::Outcome frmTender::CardPreAuth() { return send(Operation::PreAuth); }

frmTender::Outcome frmTender::CardReturn() { return send(Operation::Return); }

// A processor that cannot be made, or a call that fails, charges nothing: the clerk is told why
// and the screen keeps its boxes.
namespace {

// The processor of the run, made at its first operation; nullptr (the clerk told) when none can be.
card::CardProcessor* readyProcessor(CardRun& run) {
    if (!run.processor) {
        std::string why;
        run.processor = card::createProcessor(&why);
        if (!run.processor) ui::MsgBox("Card processing is not available: " + why);
    }
    return run.processor.get();
}

}  // namespace

// What the processor is asked, from the boxes as the operation reads them: a Post-Auth sends the
// approval it completes and no swipe, a Return no address, only a charge the check digits.
card::Request frmTender::cardRequest(Operation operation, core::Money charged) {
    const CardRun& run = cardRun();
    card::Request r;
    r.window = hWnd();
    r.folder = Text1.text();
    r.clerk = txtEmply.text();
    r.reference = "PelkPOS" + txtInv.text();
    r.cardNumber = txtCardNu.text();
    r.expiry = run.HeldExpiry;
    r.swipe = operation == Operation::PostAuth ? "" : txtString.text();
    r.setAmount(charged);
    if (operation == Operation::PostAuth) r.approvalCode = txtApproval.text();
    if (operation != Operation::Return) {
        r.zip = txtZip.text();
        r.address = txtAddress.text();
    }
    if (operation == Operation::Purchase || operation == Operation::PreAuth) r.checkDigits = txtCVC.text();
    return r;
}

card::Answer frmTender::askProcessor(card::CardProcessor& processor, Operation operation,
                                     const card::Request& request) {
    switch (operation) {
        case Operation::Purchase:
            return processor.Purchase(request);
        case Operation::PostAuth:
            return processor.PostAuth(request);
        case Operation::PreAuth:
            return processor.PreAuth(request);
        case Operation::Return:
            return processor.Return(request);
    }
    return {};
}

// The card is charged now, so the folio records it now, and the room screen showing that folio
// shows it received.
void frmTender::postApproved(const folio::PendingCard& pending, core::Money recorded) {
    auto posted = book_->postCard(pending.token);
    if (posted && posted->result == folio::CardPosting::CheckedOut) {
        // Kept on the folio it was taken for, where the checked-out stay's folio number leads;
        // only this clerk knows the guest went without it received on the printout.
        folio::tellCardOnCheckedOutFolio(recorded, posted->number, cardRun().ApprovalCode);
        return;
    }
    if (posted) {
        if (auto link = link_.lock()) link->hear({folio::FolioNews::Kind::CardPosted, pending.number, recorded});
        return;
    }
    ui::MsgBox(
        "The card payment was approved but is not on its folio yet; it will be put there when the "
        "room is opened again. Approval code: " +
            cardRun().ApprovalCode,
        ui::kExclamation);
}

frmTender::Outcome frmTender::send(Operation operation) {
    CardRun& run = cardRun();
    if (txtExp.text().size() == 4) run.HeldExpiry = swapHalves(txtExp.text());
    card::CardProcessor* processor = readyProcessor(run);
    if (!processor) return Outcome::Failed;
    run.ProcessorMessage.clear();
    run.TransactionId.clear();
    if (operation != Operation::PostAuth) {
        run.ApprovalCode.clear();
        run.CardBrand.clear();
    }

    // The processor is handed exactly the amount the folio will record. A coupon keyed beside a
    // card goes to the room screen with it, so it is read, and the room screen found, first.
    auto amount = settings::useAmount(tendered_, "The tender amount", {.wholeCents = true});
    if (!amount) return Outcome::Refused;
    core::Money charged = amount->rounded(2);
    core::Money coupon;
    if (operation != Operation::Return) {
        auto keyed = couponTaken();
        if (!keyed) return Outcome::Refused;
        coupon = *keyed;
        std::shared_ptr<folio::FolioLink> link = link_.lock();
        if (coupon != core::Money{} && !link) {
            ui::MsgBox("The room screen was closed: the coupon cannot be taken, and the card was not charged.",
                       ui::kExclamation);
            return Outcome::Refused;
        }
        if (coupon != core::Money{} && (!couponAllowed(coupon) || !link->couldHear(couponNews(coupon))))
            return Outcome::Refused;
    }
    if (!cardAmountAgreed(operation, charged, coupon)) return Outcome::Refused;
    card::Request request = cardRequest(operation, charged);
    slip_ = slipFor(operation, request);

    // A charge is written down on its folio before the processor is asked, so that an approval
    // is never lost to a station that stops before the folio records it.
    std::optional<folio::PendingCard> pending;
    core::Money recorded = operation == Operation::Return ? -charged : charged;
    if (operation != Operation::PreAuth && charged != core::Money{}) {
        pending = writeCardDown(recorded);
        if (!pending) return Outcome::Failed;
        request.token = pending->token;
    }

    // A processor may take its time answering: no store stays locked for other stations meanwhile.
    db::letGoOfReads();
    card::Answer answer = askProcessor(*processor, operation, request);
    if (!answer.error.empty()) {
        if (pending) (void)book_->dropCard(pending->token);
        ui::MsgBox("Card processing is not available: " + answer.error);
        return Outcome::Failed;
    }
    run.ProcessorMessage = answer.message;
    run.TransactionId = answer.transactionId;
    if (operation != Operation::PostAuth) {
        run.ApprovalCode = answer.approvalCode;
        run.CardBrand = answer.cardBrand;
    }
    if (answer.approved) {
        // A Pre-Auth only holds an amount: nothing is on the folio for it.
        if (pending) postApproved(*pending, recorded);
        if (std::shared_ptr<folio::FolioLink> link = link_.lock(); link && coupon != core::Money{})
            (void)link->hear(couponNews(coupon));
        PrintCardSlip();
        return Outcome::Approved;
    }
    if (pending) (void)book_->dropCard(pending->token);
    ui::MsgBox("Fail: " + run.ProcessorMessage);
    txtAnswer.setText(run.ProcessorMessage);
    return Outcome::Declined;
}

// A keypad slip must not charge a card ten times what is owed, nor a return refund more than the
// folio's card paid: past either, the clerk says so first. A pre-authorisation only holds money.
bool frmTender::cardAmountAgreed(Operation operation, core::Money charged, core::Money coupon) {
    auto ask = [](const std::string& prompt) {
        return ui::MsgBox(prompt, ui::kYesNo | ui::kQuestion | ui::kDefaultButton2) == ui::MsgBoxResult::Yes;
    };
    auto shown = [](core::Money m) { return core::format(m, core::kAmountFormat); };
    // Without a folio nothing is sent at all, and the clerk is told so instead.
    if (!book_) return true;
    if (operation == Operation::Purchase || operation == Operation::PostAuth) {
        core::Money owed = owedNow() - coupon;
        if (owed < core::Money{}) owed = core::Money{};
        if (charged <= owed) return true;
        return ask("The card amount " + shown(charged) + " is more than the " + shown(owed) + " owed. Charge it?");
    }
    if (operation != Operation::Return) return true;
    core::Money paidByCard;
    std::shared_ptr<folio::FolioLink> link = link_.lock();
    std::string number = !folio_.number.empty() ? folio_.number : link ? link->shownNumber() : "";
    if (book_ && !number.empty()) {
        auto folio = book_->recall(number);
        if (!folio) {
            ui::MsgBox("Nothing was returned to the card: the folio could not be read: " + folio.error().message(),
                       ui::kExclamation);
            return false;
        }
        if (!folio->card.isNull()) paidByCard = folio->card.toMoney();
    }
    if (charged <= paidByCard) return true;
    return ask("The return amount " + shown(charged) + " is more than the " + shown(paidByCard) +
               " received by card. Return it?");
}

// Nothing is sent where the folio cannot record the payment: a screen opened over no room, a
// folio gone from the book or checked out at another station, a book that cannot be written.
std::optional<folio::PendingCard> frmTender::writeCardDown(core::Money amount) {
    if (!book_) {
        ui::MsgBox("The card was not charged: this tender screen has no folio to record it on.", ui::kExclamation);
        return std::nullopt;
    }
    // Giving the folio a header, or joining another station's, works its totals out anew.
    if (!taxRule_.rule) {
        settings::tellWrongRate(taxRule_.wrong);
        return std::nullopt;
    }
    folio_.taxes = *taxRule_.rule;
    std::shared_ptr<folio::FolioLink> link = link_.lock();
    // The room screen may have stored the folio's first header since this screen opened.
    if (folio_.number.empty() && link) folio_.number = link->shownNumber();
    auto begun = book_->beginCard(folio_, amount, txtCardType.text(), Text1.text());
    if (!begun) {
        ui::MsgBox("The card was not charged: the folio could not be written: " + begun.error().message(),
                   ui::kExclamation);
        return std::nullopt;
    }
    if (begun->unguarded) {
        ui::MsgBox(
            "The card was not charged: the card lock beside the order book cannot be used, so the payment could not "
            "be kept safe from other stations. Nothing was stored.",
            ui::kExclamation);
        return std::nullopt;
    }
    switch (begun->result) {
        case folio::SaveResult::Saved:
            break;
        case folio::SaveResult::CheckedOut:
            if (link) {
                link->hear({folio::FolioNews::Kind::CheckedOutElsewhere, folio_.number, {}});
            } else {
                folio::tellCheckedOutElsewhere();
                Unload();
            }
            return std::nullopt;
        case folio::SaveResult::RoomHeld:
            if (begun->held) {
                folio::tellRoomHeld(*begun->held, "The card was not charged.");
                return std::nullopt;
            }
            [[fallthrough]];
        default:
            folio::tellNotSaved(begun->result, "The card was not charged.");
            return std::nullopt;
    }
    folio_.number = begun->pending.number;
    if (link) link->hear({folio::FolioNews::Kind::HeaderGiven, folio_.number, {}});
    if (begun->joined) folio::tellJoinedOpenFolio();
    return begun->pending;
}

// ---- Card receipt and drawer ----

// The slip shows the amount as the tender box showed it when the card was sent.
CardSlip frmTender::slipFor(Operation operation, const card::Request& request) const {
    const std::string& card = request.cardNumber;
    CardSlip slip;
    slip.check = txtInv.text();
    slip.server = request.clerk;
    slip.cardType = txtCardType.text();
    slip.lastFour = card.size() > 4 ? card.substr(card.size() - 4) : card;
    slip.isReturn = operation == Operation::Return;
    slip.total = tendered_.shown();
    return slip;
}

// A forced sale prints the approval code the run answered last: it answers none of its own.
void frmTender::PrintCardSlip() {
    settings::SelectFrontPrinter();
    CardSlip slip = slip_;
    slip.header = settings::receiptTexts().header;
    slip.approvalCode = cardRun().ApprovalCode;
    if (std::string failed = payment::PrintCardSlip(slip); !failed.empty()) ui::MsgBox(failed, ui::kExclamation);
    Unload();
}

// ESC p 0 20 100: a 40 ms pulse on the drawer's pin 2. No line end follows it: the receipt
// printer the drawer hangs on would feed a blank line at the head of the next slip.
void KickCashDrawer() {
    static constexpr char kPulse[] = {0x1B, 0x70, 0x00, 0x14, 0x64};
    // A port that cannot be written leaves the drawer shut; there is nothing the clerk could do.
    (void)print::writeToPort(std::string_view(kPulse, sizeof kPulse));
}

}  // namespace pelk::payment
