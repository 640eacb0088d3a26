/*
 * Converts the five numbers in place; m_nReserved stays in wire order.
 */
#include "protocol/CRefereeInfo.h"

#include "protocol/ByteOrder.h"

void CRefereeInfo::NetToHost() { NetToHostFields(id, kind, status, deskno, watchno); }
