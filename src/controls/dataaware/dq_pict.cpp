#include "controls/dataaware/dq_pict.h"

#include <algorithm>
#include <climits>
#include <map>
#include <tuple>
#include <vector>

namespace {

// Groups and repetitions nest at most this deep (no mask of up to 255 characters nests deeper); a
// deeper mask is malformed. The check walks a level per call, so this also bounds its stack.
constexpr int MaxNesting = 255;

bool IsComplete(TdqPictureResult result)
{
    return result == picComplete || result == picAmbiguous;
}

bool IsIncomplete(TdqPictureResult result)
{
    return result == picIncomplete || result == picIncompleteNoFill;
}

bool IsDigit(QChar c)
{
    return c >= '0' && c <= '9';
}

bool IsLetter(QChar c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c.unicode() > 128;
}

QChar AsciiUpper(QChar c)
{
    return c >= 'a' && c <= 'z' ? QChar(c.unicode() - 'a' + 'A') : c;
}

// Where automatic filling stops: a character that stands for input or structure. An escaped
// literal (";x") is filled as the literal.
bool StopsFilling(QChar c)
{
    return c.isNull() || QStringLiteral("!#&*,?@[]{}~").contains(c);
}

// How deep groups and repetitions nest: an open group is a level, and so is a repetition until the
// item it repeats has ended.
int NestingDepth(const QString &mask)
{
    // True for a repetition waiting for its item, false for a group.
    std::vector<bool> open;
    int deepest = 0;
    const auto itemEnded = [&open] {
        while (!open.empty() && open.back())
            open.pop_back();
    };
    for (qsizetype i = 0; i < mask.size() && deepest <= MaxNesting; ++i) {
        switch (mask.at(i).unicode()) {
        case '*':
            while (i + 1 < mask.size() && IsDigit(mask.at(i + 1)))
                ++i;
            open.push_back(true);
            break;
        case '[':
        case '{':
            open.push_back(false);
            break;
        case ']':
        case '}':
            itemEnded();
            if (!open.empty())
                open.pop_back();
            itemEnded();
            break;
        case ';':
            ++i;
            itemEnded();
            break;
        default:
            itemEnded();
            break;
        }
        deepest = std::max(deepest, int(open.size()));
    }
    return deepest;
}

bool SyntaxOk(const QString &mask)
{
    if (mask.isEmpty() || mask.endsWith(';'))
        return false;
    if (mask.endsWith('*') && (mask.size() < 2 || mask.at(mask.size() - 2) != ';'))
        return false;
    int brackets = 0;
    int braces = 0;
    for (qsizetype i = 0; i < mask.size(); ++i) {
        switch (mask.at(i).unicode()) {
        case ';':
            ++i;
            break;
        case '[':
            ++brackets;
            break;
        case ']':
            --brackets;
            break;
        case '{':
            ++braces;
            break;
        case '}':
            --braces;
            break;
        default:
            break;
        }
    }
    return brackets == 0 && braces == 0 && NestingDepth(mask) <= MaxNesting;
}

// One level of a recursive walk, counted while it lasts.
class Level
{
public:
    Level(int &depth, bool &tooDeep) : depth_(depth)
    {
        // The outermost scan is a level of its own.
        if (++depth_ > MaxNesting + 1)
            tooDeep = true;
    }
    ~Level() { --depth_; }
    Level(const Level &) = delete;
    Level &operator=(const Level &) = delete;

private:
    int &depth_;
};

// One check of an input against a mask; i and j are 1-based positions in the mask and input.
class Checker
{
public:
    Checker(const QString &mask, QString &input) : mask_(mask), input_(input) {}

    TdqPictureResult Run(bool autoFill)
    {
        const int term = int(mask_.size()) + 1;
        const QString given = input_;
        i_ = j_ = 1;
        TdqPictureResult result = Scan(term);
        if (result != picError && result != picSyntax && j_ <= input_.size())
            result = picError;
        if (result == picIncomplete && autoFill) {
            bool grew = false;
            while (i_ <= mask_.size() && !StopsFilling(M(i_))) {
                if (M(i_) == ';')
                    ++i_;
                input_.append(M(i_));
                version_ = ++lastVersion_;
                ++i_;
                grew = true;
            }
            i_ = j_ = 1;
            if (grew)
                result = Scan(term);
        }
        // Brackets of the two kinds that close across each other nest deeper than they seem: such a
        // mask is malformed too, and the input stays as given.
        if (tooDeep_) {
            input_ = given;
            return picSyntax;
        }
        if (result == picAmbiguous)
            return picComplete;
        if (result == picIncompleteNoFill)
            return picIncomplete;
        return result;
    }

private:
    QChar M(int i) const { return i >= 1 && i <= mask_.size() ? mask_.at(i - 1) : QChar(); }

    void Consume(QChar c)
    {
        if (input_.at(j_ - 1) != c) {
            input_[j_ - 1] = c;
            version_ = ++lastVersion_;
        }
        ++j_;
        ++i_;
    }

    // The position after the item that starts at i, or term. Nested groups ask for the same items
    // again and again: each is walked once.
    int GroupEnd(int i, int term) const
    {
        const auto known = groupEnds_.find({i, term});
        if (known != groupEnds_.end())
            return known->second;
        const int end = WalkGroup(i, term);
        groupEnds_[{i, term}] = end;
        return end;
    }

    int WalkGroup(int i, int term) const
    {
        const Level level(walkDepth_, tooDeep_);
        if (tooDeep_)
            return term;
        int brackets = 0;
        int braces = 0;
        do {
            if (i >= term)
                return term;
            switch (M(i).unicode()) {
            case '[':
                ++brackets;
                break;
            case ']':
                --brackets;
                break;
            case '{':
                ++braces;
                break;
            case '}':
                --braces;
                break;
            case ';':
                ++i;
                break;
            case '*':
                ++i;
                while (IsDigit(M(i)))
                    ++i;
                i = GroupEnd(i, term);
                continue;
            default:
                break;
            }
            ++i;
        } while (brackets != 0 || braces != 0);
        return i;
    }

    // Moves i past the next alternative separator; false when no alternative is left.
    bool SkipToComma(int term)
    {
        while (i_ < term && M(i_) != ',')
            i_ = GroupEnd(i_, term);
        if (i_ < term && M(i_) == ',')
            ++i_;
        return i_ < term;
    }

    // A scan depends only on where it starts in the mask and the input, where its group ends and
    // the input as it stands, and it changes nothing else: each is done once and its outcome
    // replayed. Nested repetitions try the same places over and over, so without this a short
    // mask takes time exponential in its length.
    TdqPictureResult Scan(int term)
    {
        const Level level(scanDepth_, tooDeep_);
        if (tooDeep_)
            return picSyntax;
        const std::tuple<int, int, int> key{i_, j_, term};
        const auto known = scans_.find(key);
        if (known != scans_.end() && known->second.versionBefore == version_) {
            const ScanOutcome &outcome = known->second;
            i_ = outcome.i;
            j_ = outcome.j;
            version_ = outcome.versionAfter;
            input_ = outcome.input;
            return outcome.result;
        }
        const int versionBefore = version_;
        const TdqPictureResult result = ScanOnce(term);
        scans_[key] = {versionBefore, result, i_, j_, version_, input_};
        return result;
    }

    TdqPictureResult ScanOnce(int term)
    {
        bool incomplete = false;
        int incompleteI = 0;
        int incompleteJ = 0;
        int oldI = i_;
        const int oldJ = j_;
        bool spaceMatch = false;
        TdqPictureResult result;
        do {
            result = Process(term, spaceMatch);
            if (IsComplete(result) && incomplete && j_ < incompleteJ) {
                result = picIncomplete;
                j_ = incompleteJ;
            }
            if (result == picError || result == picIncomplete) {
                if (!incomplete && result == picIncomplete) {
                    incomplete = true;
                    incompleteI = i_;
                    incompleteJ = j_;
                }
                i_ = oldI;
                j_ = oldJ;
                if (!SkipToComma(term)) {
                    if (incomplete) {
                        i_ = incompleteI;
                        j_ = incompleteJ;
                        return picIncomplete;
                    }
                    return result;
                }
                oldI = i_;
            }
        } while (result == picError || result == picIncomplete);
        if (result == picComplete && incomplete)
            result = picAmbiguous;
        return result;
    }

    TdqPictureResult Process(int term, bool &spaceMatch)
    {
        TdqPictureResult result = picEmpty;
        while (i_ != term && M(i_) != ',') {
            if (j_ > input_.size())
                return CheckComplete(result, term);
            const QChar c = input_.at(j_ - 1);
            switch (M(i_).unicode()) {
            case '#':
                if (!IsDigit(c))
                    return picError;
                Consume(c);
                break;
            case '?':
                if (!IsLetter(c))
                    return picError;
                Consume(c);
                break;
            case '&':
                if (!IsLetter(c))
                    return picError;
                Consume(c.toUpper());
                break;
            case '~':
                if (!IsLetter(c))
                    return picError;
                Consume(c.toLower());
                break;
            case '!':
                Consume(c.toUpper());
                break;
            case '@':
                Consume(c);
                break;
            case '*':
                result = Iteration(term);
                if (!IsComplete(result))
                    return result;
                break;
            case '{':
                result = Group(term);
                if (!IsComplete(result))
                    return result;
                break;
            case '[':
                result = Group(term);
                if (IsIncomplete(result))
                    return result;
                if (result == picError)
                    result = picAmbiguous;
                break;
            default: {
                if (M(i_) == ';')
                    ++i_;
                const QChar literal = M(i_);
                const bool last = j_ == input_.size();
                if (AsciiUpper(literal) == AsciiUpper(c)) {
                    if (c == ' ' && last)
                        spaceMatch = true;
                    Consume(literal);
                } else if (c == ' ' && last && !spaceMatch) {
                    Consume(literal);
                } else {
                    return picError;
                }
            }
            }
            result = result == picAmbiguous ? picIncompleteNoFill : picIncomplete;
        }
        return result == picIncompleteNoFill ? picAmbiguous : picComplete;
    }

    TdqPictureResult Group(int term)
    {
        const int end = GroupEnd(i_, term);
        ++i_;
        const TdqPictureResult result = Scan(end - 1);
        if (!IsIncomplete(result))
            i_ = end;
        return result;
    }

    TdqPictureResult Iteration(int term)
    {
        ++i_;
        // A count beyond any input's length acts as that length would: it is held at INT_MAX.
        int count = 0;
        while (IsDigit(M(i_))) {
            const int digit = M(i_).unicode() - '0';
            count = count > (INT_MAX - digit) / 10 ? INT_MAX : count * 10 + digit;
            ++i_;
        }
        if (i_ >= term)
            return picSyntax;
        const int start = i_;
        const int end = GroupEnd(i_, term);
        TdqPictureResult result = picEmpty;
        if (count > 0) {
            for (int round = 0; round < count; ++round) {
                i_ = start;
                const int j = j_, version = version_;
                result = Scan(end);
                if (!IsComplete(result)) {
                    if (result == picEmpty)
                        return M(i_) == '[' ? picComplete : picIncomplete;
                    return result;
                }
                // A round that took nothing leaves the next one where it started: all the rest
                // would end alike.
                if (j_ == j && version_ == version)
                    break;
            }
            i_ = end;
            return result;
        }
        int before = 0;
        do {
            i_ = start;
            before = j_;
            result = Scan(end);
        } while (j_ != before && IsComplete(result));
        if (result == picEmpty || result == picError)
            result = picAmbiguous;
        i_ = end;
        return result;
    }

    // The input ended inside an alternative: complete when the rest of it may stay empty.
    TdqPictureResult CheckComplete(TdqPictureResult result, int term) const
    {
        if (!IsIncomplete(result))
            return result;
        return MayStayEmpty(i_, term) ? picAmbiguous : result;
    }

    // Whether the mask from `from` up to `to` (or its first separator) holds only pieces that
    // may stay empty: optional groups, repetitions of any count, "*n[...]", and groups of which
    // some alternative may stay empty.
    bool MayStayEmpty(int from, int to) const
    {
        const Level level(emptyDepth_, tooDeep_);
        if (tooDeep_)
            return false;
        int k = from;
        while (k < to) {
            const QChar c = M(k);
            if (c == ',')
                return true;
            if (c == '[') {
                k = GroupEnd(k, to);
            } else if (c == '*' && !IsDigit(M(k + 1))) {
                k = GroupEnd(k + 1, to);
            } else if (c == '*' && M(k + 2) == '[') {
                k = GroupEnd(k + 2, to);
            } else if (c == '{') {
                const int end = GroupEnd(k, to);
                if (!GroupMayStayEmpty(k + 1, end - 1))
                    return false;
                k = end;
            } else {
                return false;
            }
        }
        return true;
    }

    bool GroupMayStayEmpty(int from, int closing) const
    {
        int k = from;
        for (;;) {
            if (MayStayEmpty(k, closing))
                return true;
            while (k < closing && M(k) != ',')
                k = GroupEnd(k, closing);
            if (k >= closing)
                return false;
            ++k;
        }
    }

    struct ScanOutcome
    {
        int versionBefore;
        TdqPictureResult result;
        int i;
        int j;
        int versionAfter;
        QString input;
    };

    const QString &mask_;
    QString &input_;
    int i_ = 1;
    int j_ = 1;
    // The input's state: every change of it gets a new number, so one number means one text.
    int version_ = 0;
    int lastVersion_ = 0;
    // How deep each of the three recursive walks is now; past the deepest nesting a mask may have
    // the check gives up and the mask is refused as malformed.
    mutable int scanDepth_ = 0;
    mutable int walkDepth_ = 0;
    mutable int emptyDepth_ = 0;
    mutable bool tooDeep_ = false;
    std::map<std::tuple<int, int, int>, ScanOutcome> scans_;
    mutable std::map<std::pair<int, int>, int> groupEnds_;
};

} // namespace

TdqPictureValidator::TdqPictureValidator(const QString &mask, bool autoFill) : mask_(mask), fill_(autoFill)
{
    QString empty;
    if (CheckPicture(empty, false) != picEmpty)
        state_ = 1;
}

bool TdqPictureValidator::AcceptsInput(QString &s, bool suppressFill)
{
    if (mask_.isEmpty())
        return true;
    return CheckPicture(s, fill_ && !suppressFill) != picError;
}

bool TdqPictureValidator::AcceptsValue(const QString &s)
{
    if (mask_.isEmpty())
        return true;
    QString copy = s;
    const TdqPictureResult result = CheckPicture(copy, false);
    return result == picComplete || result == picEmpty;
}

TdqPictureResult TdqPictureValidator::CheckPicture(QString &input, bool autoFill)
{
    if (!SyntaxOk(mask_))
        return picSyntax;
    if (input.isEmpty())
        return picEmpty;
    return Checker(mask_, input).Run(autoFill);
}
