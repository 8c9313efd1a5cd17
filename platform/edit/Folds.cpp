/*
 * Keeps a view's folds sorted by head and derives from them the merged runs of hidden lines that
 * answer the line and row questions. Whatever alters m_folds must rebuild m_hidden, through Merge
 * or by clearing both, before the next question. Line numbers are not checked against the length
 * of the text.
 */
#include "platform/edit/Folds.h"

#include <algorithm>

namespace secedit {

const Fold* Folds::HeadedBy(int head) const
{
    const auto it = std::lower_bound(m_folds.begin(), m_folds.end(), head,
                                     [](const Fold& f, int h) { return f.head < h; });
    // The pointer goes into m_folds, so a later change of the folds may leave it dangling.
    return it != m_folds.end() && it->head == head ? &*it : nullptr;
}

void Folds::Add(Fold fold)
{
    if (fold.head < 0 || fold.last <= fold.head)
        return;
    const auto it = std::lower_bound(m_folds.begin(), m_folds.end(), fold.head,
                                     [](const Fold& f, int h) { return f.head < h; });
    if (it != m_folds.end() && it->head == fold.head)
        *it = fold;
    else
        m_folds.insert(it, fold);
    Merge();
}

bool Folds::Remove(int head)
{
    const auto it = std::find_if(m_folds.begin(), m_folds.end(), [&](const Fold& f) { return f.head == head; });
    if (it == m_folds.end())
        return false;
    m_folds.erase(it);
    Merge();
    return true;
}

void Folds::Clear()
{
    m_folds.clear();
    m_hidden.clear();
}

bool Folds::Reveal(int line)
{
    // A fold does not hide its own head, so revealing a head line leaves its fold closed. Nested
    // folds around the line all go, since one left over would still hide it.
    const auto hides = [&](const Fold& f) { return f.head < line && line <= f.last; };
    const auto end = std::remove_if(m_folds.begin(), m_folds.end(), hides);
    if (end == m_folds.end())
        return false;
    m_folds.erase(end, m_folds.end());
    Merge();
    return true;
}

// A change that keeps the line count keeps every fold where it is. One
// that adds or removes lines changes lines first .. first + removed of the
// old text: a fold that reaches them opens, one below them moves.
void Folds::Follow(int first, int added)
{
    if (added == 0 || m_folds.empty())
        return;
    // With first 10 and added -3 this is 13: a fold 14..20 becomes 11..17, while one headed at 13
    // is dropped. When lines are added it is `first` itself.
    const int lastChanged = first + std::max(0, -added);
    std::vector<Fold> kept;
    kept.reserve(m_folds.size());
    for (Fold f : m_folds) {
        if (f.last < first) {
            kept.push_back(f);
        } else if (f.head > lastChanged) {
            kept.push_back({f.head + added, f.last + added});
        }
    }
    m_folds = std::move(kept);
    Merge();
}

void Folds::Merge()
{
    m_hidden.clear();
    int before = 0;
    for (const Fold& f : m_folds) {
        const int first = f.head + 1;
        if (!m_hidden.empty() && first <= m_hidden.back().last + 1) {
            Hidden& run = m_hidden.back();
            if (f.last > run.last)
                run.last = f.last;
            continue;
        }
        if (!m_hidden.empty())
            before += m_hidden.back().last - m_hidden.back().first + 1;
        m_hidden.push_back({first, f.last, before});
    }
}

int Folds::RunAtOrAbove(int line) const
{
    const auto it = std::upper_bound(m_hidden.begin(), m_hidden.end(), line,
                                     [](int l, const Hidden& run) { return l < run.first; });
    return static_cast<int>(it - m_hidden.begin()) - 1;
}

bool Folds::IsHidden(int line) const
{
    const int run = RunAtOrAbove(line);
    return run >= 0 && line <= m_hidden[static_cast<std::size_t>(run)].last;
}

int Folds::HiddenBefore(int line) const
{
    const int index = RunAtOrAbove(line);
    if (index < 0)
        return 0;
    const Hidden& run = m_hidden[static_cast<std::size_t>(index)];
    return run.before + std::min(line, run.last + 1) - run.first;
}

// The shown line after run i is run.last + 1, at row run.first - run.before:
// the last run whose following line's row is at or above `row` holds it.
int Folds::LineOfRow(int row) const
{
    const auto it = std::upper_bound(m_hidden.begin(), m_hidden.end(), row,
                                     [](int r, const Hidden& run) { return r < run.first - run.before; });
    if (it == m_hidden.begin())
        return row;
    const Hidden& run = *(it - 1);
    return row + run.before + (run.last - run.first + 1);
}

int Folds::NextShown(int line) const
{
    const int next = line + 1;
    const int index = RunAtOrAbove(next);
    if (index < 0)
        return next;
    const Hidden& run = m_hidden[static_cast<std::size_t>(index)];
    return next <= run.last ? run.last + 1 : next;
}

int Folds::PreviousShown(int line) const
{
    const int previous = line - 1;
    const int index = RunAtOrAbove(previous);
    if (index < 0)
        return previous;
    const Hidden& run = m_hidden[static_cast<std::size_t>(index)];
    return previous <= run.last ? run.first - 1 : previous;
}

}  // namespace secedit
