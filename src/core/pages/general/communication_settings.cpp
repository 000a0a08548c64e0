#include "core/pages/general/communication_settings.h"

namespace nuv {

void CommunicationSettings::Read(ProfileSession& files) {
  ReadRows<CommunicationFields>(files, kSection, kRows, fields, ReadKind::kRead);
  ApplyLocalDefault();
}

void CommunicationSettings::ApplyLocalDefault() {
  if (!fields.m_servername.empty() || !fields.m_ip.empty()) return;
  // Without a resolvable name both stay empty; the other keys are already read.
  if (auto self = host_->Lookup()) {
    fields.m_servername = self->name;
    fields.m_ip = self->ip;
  }
}

}  // namespace nuv
