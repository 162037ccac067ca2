/*
 * Holds one row's state or value and moves it in two directions. What the engine reports enters
 * through the setValue... setters, which store it and signal a change. Edits enter through the
 * other setters, which do the same and then carry the value into the parameter set and, for an
 * auto-apply set, on to the engine. Bound controls name a property by key and so take the edit
 * path.
 */
#include "frame/command/RVAxonTableItem.h"

#include "app/bridge/PlvResult.h"
#include "app/bridge/PortalManager.h"
#include "engine/shell/host/PlvFastCall.h"
#include "frame/command/RVAxonTable.h"
#include "frame/command/RVParamsetWriter.h"

namespace {

// What a state query answers until the engine has answered it.
constexpr int64_t kStateUnanswered = 0x80004005;

// Stores the value and tells the row's observers when it changed.
template <typename T>
void Store(RVAxonTableItem* row, T& field, const T& value, void (RVAxonTableItem::*changed)())
{
    // An equal value raises no signal, which stops a row and a control bound to it from echoing
    // each other.
    if (field == value)
        return;
    // Stored before the signal, so a slot that reads the row back gets the new value.
    field = value;
    (row->*changed)();
}

}  // namespace

RVAxonTableItem::RVAxonTableItem(int64_t axonID, int64_t observerState, RVAxonTable* table, int64_t paramsetID)
    : m_table(table), m_axonID(axonID), m_observerState(observerState), m_paramsetID(paramsetID)
{
}

void RVAxonTableItem::setEnable(bool value)
{
    setValueEnable(value);
    // Runs even when the value was unchanged: Store() holds back only the signal, not the write to
    // the set.
    setValueFromParameterset_();
}

void RVAxonTableItem::setSelect(bool value)
{
    setValueSelect(value);
    setValueFromParameterset_();
}

void RVAxonTableItem::setText(const QString& value)
{
    setValueText(value);
    setValueFromParameterset_();
}

void RVAxonTableItem::setColor(const RVColor& value)
{
    setValueColor(value);
    setValueFromParameterset_();
}

void RVAxonTableItem::setIntValue(qint64 value)
{
    setValueInt(value);
    setValueFromParameterset_();
}

void RVAxonTableItem::setFloatValue(double value)
{
    setValueFloat(value);
    setValueFromParameterset_();
}

void RVAxonTableItem::setRectValue(const QRectF& value)
{
    setValueRect(value);
    setValueFromParameterset_();
}

void RVAxonTableItem::setArray(const QVariantList& value)
{
    setValueArray(value);
    setValueFromParameterset_();
}

void RVAxonTableItem::setValueEnable(bool value)
{
    Store(this, m_enable, value, &RVAxonTableItem::enableChanged);
}

void RVAxonTableItem::setValueSelect(bool value)
{
    Store(this, m_select, value, &RVAxonTableItem::selectChanged);
}

void RVAxonTableItem::setValueText(const QString& value)
{
    Store(this, m_text, value, &RVAxonTableItem::textChanged);
}

void RVAxonTableItem::setValueColor(const RVColor& value)
{
    Store(this, m_color, value, &RVAxonTableItem::colorChanged);
}

void RVAxonTableItem::setValueInt(qint64 value)
{
    Store(this, m_intValue, value, &RVAxonTableItem::intValueChanged);
}

void RVAxonTableItem::setValueFloat(double value)
{
    Store(this, m_floatValue, value, &RVAxonTableItem::floatValueChanged);
}

void RVAxonTableItem::setValueRect(const QRectF& value)
{
    // QRectF compares approximately, so a difference of rounding size counts as no change.
    Store(this, m_rectValue, value, &RVAxonTableItem::rectValueChanged);
}

void RVAxonTableItem::setValueArray(const QVariantList& value)
{
    Store(this, m_array, value, &RVAxonTableItem::arrayChanged);
}

int64_t RVAxonTableItem::updateState()
{
    PLVAXONSTATE state{};
    // A row with observer state 3 asks for enable (1) and select (2); a member of kind 0x10000
    // asks for 0, and its flags stay as they are.
    state.wanted = static_cast<uint32_t>(m_observerState & kStateMask);
    state.result = kStateUnanswered;
    // The outcome is read from state.result, which keeps the failure code set above if the call
    // never fills it in.
    PortalManager::onFastCall(PLVFAST_AXON_STATE, m_table->activeWindowID(), static_cast<uint64_t>(m_axonID), &state);
    if (PlvFailed(state.result))
        return state.result;
    // A part that was not asked for is skipped, so its field in the struct cannot overwrite what
    // the row holds.
    if ((state.wanted & PLVAXONSTATE_ENABLE) != 0)
        setValueEnable(state.enable != 0);
    if ((state.wanted & PLVAXONSTATE_SELECT) != 0)
        setValueSelect(state.select != 0);
    return state.result;
}

void RVAxonTableItem::setValueForKeyPath(const QVariant& value, const QString& key)
{
    if (!value.isValid() || value.isNull() || m_table->isUpdating())
        return;
    // The key is matched against the Q_PROPERTY names and the variant converted to that property's
    // type, which ends in the edit setter. A key that is not declared calls no setter and only
    // adds a dynamic property to the object.
    setProperty(key.toLatin1().constData(), value);
}

bool RVAxonTableItem::setValueFromParameterset_()
{
    if (m_paramset == nullptr || m_applyParamset == nullptr)
        return false;
    // Done before the write: a row read through one set and applied through another would
    // otherwise have apply() send the other set's own, older contents.
    m_applyParamset->setParameterset(m_paramset->parameterset());
    CKwzParameterSet set = m_paramset->parameterset();
    if (set.IsEmpty())
        return false;
    if (!RVParamsetWriter::write(*this, set, *m_table))
        return true;
    // Without auto-apply the edit waits in the set until apply() is called on it. With it, false
    // can also mean that the apply failed.
    return m_applyParamset->autoApply() ? m_applyParamset->apply() : true;
}
