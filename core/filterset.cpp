#include "filterset.h"

FilterSet::~FilterSet() {
    for (FilterSequence* sequence : m_aSequences)
        delete sequence;
}
