/*
 * Keeps the length factor in step with the three lists. Each handler stores its list's selection
 * in a member, then UpdateLengthFactor derives the factor's text from all three and leaves it in
 * m_ratio, which the run passes to the tool.
 */
#include "tolmira_dlg.h"

#include "length_factor.h"

void CTolmiraDlg::OnIntervalChange()
{
    m_semitones = m_intervalCombo.GetCurSel();
    UpdateLengthFactor();
}

void CTolmiraDlg::OnCentsChange()
{
    // The list's steps are 25 cents apart: index 3 gives 75.
    m_cents = m_centsCombo.GetCurSel() * 25;
    UpdateLengthFactor();
}

void CTolmiraDlg::OnDirectionChange()
{
    m_lower = m_directionCombo.GetCurSel() != 0;
    UpdateLengthFactor();
}

void CTolmiraDlg::UpdateLengthFactor()
{
    CString interval;
    CString direction;
    CString cents;
    m_intervalCombo.GetWindowText(interval);
    m_directionCombo.GetWindowText(direction);
    m_centsCombo.GetWindowText(cents);

    const CString factor = LengthFactorText(m_semitones, m_cents, m_lower);
    m_ratio = factor;
    m_ratioLabel.SetWindowText(interval + "と" + cents + " " + direction +
                               " とWAVファイルの長さは " + factor + "倍になります");
}
