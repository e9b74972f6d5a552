/*
 * Creates the section of a settings group, deletes it with the group and connects subscribers to
 * its change signal.
 */
#include "core/TnvOptionsBase.h"

TnvOptionsBase::TnvOptionsBase(const std::wstring& sectionName)
    : m_section(new TnvOptionSectImpl(sectionName))
{}

TnvOptionsBase::~TnvOptionsBase()
{
    delete m_section;
}

boost::signals2::connection TnvOptionsBase::Subscribe(
    const TnvOptionSectImpl::ChangeSignal::slot_type& slot)
{
    return m_section->GetChangeSignal().connect(slot);
}
