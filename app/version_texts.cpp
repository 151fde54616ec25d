/*
 * Fills the version texts from macros fixed at compile time.
 */
#include "app/version_texts.h"

namespace vadoreru {

VersionTexts BuildVersionTexts() {
    return {VADORERU_PRODUCT_VERSION, VADORERU_AUTHOR, VADORERU_LEGAL_NOTICE};
}

}  // namespace vadoreru
