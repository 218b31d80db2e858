/*
 * Keeps the list of enabled layout groups and computes where each group's children go. An
 * arrangement collects the active children, measures them if it needs their sizes, aligns the
 * resulting block inside the padding and hands each child to PlaceChild, which rewrites its
 * anchors, size and position. Coordinates run right and down from the top-left corner until
 * PlaceChild turns them into the y-up system of RectTransform.
 */
#include "engine/ui/layout_group.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace engine {

namespace {
std::vector<LayoutGroup*>& Enabled() {
    static std::vector<LayoutGroup*> groups;
    return groups;
}
}  // namespace

const std::vector<LayoutGroup*>& LayoutGroup::EnabledGroups() {
    return Enabled();
}

void LayoutGroup::OnEnable() {
    std::vector<LayoutGroup*>& groups = Enabled();
    // The search keeps a group from being listed twice if it is enabled again without a disable in
    // between.
    if (std::find(groups.begin(), groups.end(), this) == groups.end()) groups.push_back(this);
    ui_detail::MarkUiChanged();
}

void LayoutGroup::OnDisable() {
    std::erase(Enabled(), this);
    ui_detail::MarkUiChanged();
}

// The returned list is the group's own buffer and is refilled by the next call, so it must not be
// kept across one.
const std::vector<RectTransform*>& LayoutGroup::CollectChildren() {
    children_.clear();
    // Watched, so adding, removing, reordering or switching a child lays the group out again.
    transform().Watch();
    for (Transform* t : transform().children()) {
        // Comes before the activity test, so that a child that is switched off now is noticed when
        // it is switched on.
        t->Watch();
        GameObject& g = *t->gameObject();
        if (!g.activeSelf()) continue;
        if (auto* rt = ui_detail::RectTransformOf(g)) children_.push_back(rt);
    }
    return children_;
}

// With both anchors on one point the size delta is the size itself. A 100 by 40 child with a
// centred pivot, placed at x 10 and y 20, gets the anchored position (60, -40). The setters ignore
// equal values, so a run that changes nothing does not mark the UI as changed.
void LayoutGroup::PlaceChild(RectTransform& child, float x, float y, float width, float height) {
    child.SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
    child.SetSizeDelta({width, height});
    const Vector2 pivot = child.pivot();
    child.SetAnchoredPosition({x + pivot.x * width, -(y + (1.0f - pivot.y) * height)});
}

// Only the size is used, so the parent frame needs just its rectangle. A child stretched over the
// parent is measured by its anchors until PlaceChild has run; from then on its size delta alone
// gives the size, whatever the parent's width becomes.
Vector2 LayoutGroup::CurrentSize(const RectTransform& child, const Rect& rect) {
    UiFrame parent;
    parent.rect = rect;
    return child.ComputeFrame(parent).rect.size();
}

Vector2 LayoutGroup::PreferredSize(const RectTransform& child, const Rect& rect) {
    Vector2 size = CurrentSize(child, rect);
    for (Component* c : child.gameObject()->components()) {
        // The kind bit is what makes the cast to Graphic valid. The first graphic that offers a
        // layout element decides both width and height.
        if ((c->kindBits() & ui_kind::kGraphic) == 0) continue;
        if (const ILayoutElement* e = static_cast<Graphic*>(c)->layoutElement()) {
            size = {e->preferredWidth(), e->preferredHeight()};
            break;
        }
    }
    return size;
}

// One routine serves rows and columns: main and cross are 0 for x and 1 for y, and index the
// vectors and the flag pairs alike.
void HorizontalOrVerticalLayoutGroup::Arrange(const Rect& rect, bool vertical) {
    const std::vector<RectTransform*>& kids = CollectChildren();
    if (kids.empty()) return;
    const RectOffset& pad = padding;
    const int main = vertical ? 1 : 0;
    const int cross = 1 - main;
    const Vector2 inner{rect.width - pad.left - pad.right, rect.height - pad.top - pad.bottom};
    const bool control[2] = {childControlWidth, childControlHeight};
    const bool expand[2] = {childForceExpandWidth, childForceExpandHeight};
    const float n = static_cast<float>(kids.size());

    float total = spacing * (n - 1.0f);
    for (RectTransform* k : kids) {
        const Vector2 size = control[main] ? PreferredSize(*k, rect) : CurrentSize(*k, rect);
        total += size[main];
    }
    const float spare = inner[main] - total;
    // Two children of 80 with spacing 20 in a space of 300 leave 120 spare, so each gets 60 more.
    // A controlled child grows to 140; any other keeps its 80 and is aligned within a slot of 140.
    // Children are not shrunk when room is short.
    const float slotExtra = expand[main] && spare > 0.0f ? spare / n : 0.0f;
    const float used = slotExtra > 0.0f ? inner[main] : total;
    // Where the block of children starts along the main axis (left for rows, top for columns).
    const float mainFactor =
        vertical ? VerticalFactorFromTop(childAlignment) : HorizontalFactor(childAlignment);
    const float crossFactor =
        vertical ? HorizontalFactor(childAlignment) : VerticalFactorFromTop(childAlignment);
    // Zero when the spare room was shared out. If the children are too long this goes negative:
    // 340 in a space of 300 at factor 0.5 starts at -20 and spills over both ends equally.
    float along = (inner[main] - used) * mainFactor;

    for (RectTransform* k : kids) {
        const Vector2 current = CurrentSize(*k, rect);
        const Vector2 preferred = control[main] || control[cross] ? PreferredSize(*k, rect) : current;
        float sizeMain = control[main] ? preferred[main] : current[main];
        float offsetInSlot = 0.0f;
        if (slotExtra > 0.0f) {
            if (control[main])
                sizeMain += slotExtra;
            else
                offsetInSlot = slotExtra * mainFactor;
        }
        float sizeCross = current[cross];
        if (control[cross]) sizeCross = expand[cross] ? inner[cross] : preferred[cross];
        const float crossPos = (inner[cross] - sizeCross) * crossFactor;

        const float mainPos = along + offsetInSlot;
        if (vertical) {
            PlaceChild(*k, pad.left + crossPos, pad.top + mainPos, sizeCross, sizeMain);
        } else {
            PlaceChild(*k, pad.left + mainPos, pad.top + crossPos, sizeMain, sizeCross);
        }
        // Both cases advance by the same full slot, because a controlled child's size already
        // includes the extra.
        along += (control[main] ? sizeMain : sizeMain + slotExtra) + spacing;
    }
}

void GridLayoutGroup::ArrangeChildren(const Rect& rect) {
    const std::vector<RectTransform*>& kids = CollectChildren();
    if (kids.empty()) return;
    const RectOffset& pad = padding;
    const Vector2 cell = cellSize;
    const Vector2 gap = spacing;
    const int n = static_cast<int>(kids.size());
    const Vector2 inner{rect.width - pad.left - pad.right, rect.height - pad.top - pad.bottom};
    const int fixed = std::max(1, constraintCount.get());
    // A row of k cells has k - 1 gaps, so one gap is added to the space before dividing: 320 wide
    // with cells of 100 and gaps of 10 gives 330 / 110 = 3. The small addition keeps rounding from
    // losing a cell that just fits, and a step of zero or less yields 1 instead of a division by
    // zero.
    auto fit = [](float space, float size, float between) {
        const float step = size + between;
        return step > 0.0f ? std::max(1, static_cast<int>(std::floor((space + between) / step + 0.001f))) : 1;
    };

    int columns = 1;
    int rows = 1;
    if (constraint == Constraint::FixedColumnCount) {
        columns = fixed;
        // Rounds up, so a part-filled last row counts: 7 children in 3 columns need 3 rows.
        rows = (n + columns - 1) / columns;
    } else if (constraint == Constraint::FixedRowCount) {
        rows = fixed;
        columns = (n + rows - 1) / rows;
    } else if (startAxis == Axis::Horizontal) {
        columns = fit(inner.x, cell.x, gap.x);
        rows = (n + columns - 1) / columns;
    } else {
        rows = fit(inner.y, cell.y, gap.y);
        columns = (n + rows - 1) / rows;
    }
    // The cells actually used, for aligning the block.
    const int usedX = startAxis == Axis::Horizontal ? std::min(columns, n) : (n + rows - 1) / rows;
    // Two children with room for five columns make a block two wide, so centring applies to the
    // cells in use and not to the empty ones.
    const int usedY = startAxis == Axis::Horizontal ? (n + columns - 1) / columns : std::min(rows, n);
    const float blockW = static_cast<float>(usedX) * cell.x + static_cast<float>(usedX - 1) * gap.x;
    const float blockH = static_cast<float>(usedY) * cell.y + static_cast<float>(usedY - 1) * gap.y;
    const float startX = pad.left + (inner.x - blockW) * HorizontalFactor(childAlignment);
    const float startY = pad.top + (inner.y - blockH) * VerticalFactorFromTop(childAlignment);
    const bool fromRight = startCorner == Corner::UpperRight || startCorner == Corner::LowerRight;
    const bool fromBottom = startCorner == Corner::LowerLeft || startCorner == Corner::LowerRight;

    for (int i = 0; i < n; ++i) {
        int x = startAxis == Axis::Horizontal ? i % columns : i / rows;
        int y = startAxis == Axis::Horizontal ? i / columns : i % rows;
        // Mirrors inside the used block, so a short last row sits at the right: with 5 children in
        // 3 columns, the fourth lands in column 2 and the fifth in column 1.
        if (fromRight) x = usedX - 1 - x;
        if (fromBottom) y = usedY - 1 - y;
        PlaceChild(*kids[static_cast<std::size_t>(i)], startX + static_cast<float>(x) * (cell.x + gap.x),
                   startY + static_cast<float>(y) * (cell.y + gap.y), cell.x, cell.y);
    }
}

}  // namespace engine
