/*
 * Anchors the vtable of each interface here through its out-of-line destructor.
 */
#include "unt_IHelp.h"

IHelp::~IHelp() = default;
IHtml::~IHtml() = default;
