#pragma once
// The exchanges of one line in slot 0 with a stretch of partners, judged side by side on the
// worker threads with the result of judging them one after the other on one thread. The
// optimiser cuts its partners into stretches, hands each to judge() and puts what it kept into
// its lines; how the threads share a stretch, and why that is safe, is told in sidebyside.cpp.
// The workers share the judging with the optimiser: nobody waits for them, and the last to let
// go of it ends it.

#include "optimizer.h"

#include <cstdint>
#include <memory>

class SideBySideJudging : public std::enable_shared_from_this<SideBySideJudging> {
public:
    using Comp = DistributionOptimizer::Comp;
    using Correction = DistributionOptimizer::Correction;
    using Exchange = DistributionOptimizer::Exchange;
    using OtherLines = DistributionOptimizer::OtherLines;
    static constexpr int MAXEXCHANGES = DistributionOptimizer::MAXEXCHANGES;
    static constexpr int PAIRSHARE = DistributionOptimizer::kPairChunk;

    // Threads in all for an optimiser during its improve, the calling thread included: the
    // workers that could be had and the copies of the line planes that could be had, the workers
    // already judging beside the calling thread. When memory or threads run short it makes do
    // with fewer threads and says so in shortfall() — none at all only when not one worker can
    // start (threads() then 1). Null only when not even that could be had.
    static std::shared_ptr<SideBySideJudging> make(const DistributionOptimizer& optimizer,
                                                   int threads);
    SideBySideJudging(const DistributionOptimizer& optimizer, int threads);
    ~SideBySideJudging();
    SideBySideJudging(const SideBySideJudging&) = delete;
    SideBySideJudging& operator=(const SideBySideJudging&) = delete;

    // The threads it judges on, the calling thread included (1: the caller judges alone).
    int threads() const;
    // The threads asked for but not had: 0 when all could be had.
    int shortfall() const { return m_iShortfall; }
    // The count of all pairs (DistributionOptimizer::countallpairs) shared out among the threads
    // into sums: false when it is not (no line planes), and the caller counts alone. The calling
    // thread waits for nobody: a share a worker has not handed in when no share is left, it
    // counts itself, and the worker counts on in a copy of the lines it holds until done.
    bool countpairs(const DistributionOptimizer::PairCounting& counting,
                    DistributionOptimizer::PairSums& sums);
    // The workers that judge beside the calling thread leave it, without being waited for: a
    // worker that lost its core finishes its unit from what the judging owns. After it the
    // calling thread lets go of the judging.
    void land();

    // A stretch of partners from partner to end-1, judged from the optimiser's lines and planes
    // as they are now, with the line in slot 0 and its score and the generator given. Afterwards
    // the same fields hold the outcome: slot 0's line and score, firstequal and the generator
    // after the last partner judged; done the partners judged (all of them, or fewer when the
    // corrections piled up), improved when an exchange was kept, and the partners' kept lines
    // as corrections, which the optimiser puts into its lines and planes.
    struct Stretch {
        int partner = 0;
        int end = 0;
        int perrun = 0;  // exchanges per unit of one partner
        int perunit = 1; // whole partners per unit
        TipMask line0 = 0;
        bool firstequal = false;
        Comp* slot0 = nullptr;
        uint32_t seed = 0;
        int done = 0;
        bool improved = false;
        const Correction* corrections = nullptr;
        int corrected = 0;
    };
    void judge(Stretch& stretch);

    // Test-only: a chosen worker is parked, so that the rare roads are taken on purpose.
    // unit: it takes a unit and waits before judging it until its stretch is over: another
    // thread judges the unit a second time, and the parked one judges late in a finished
    // pipeline, whose outcome is refused. pipeline: it stays in its pipeline after the stretch
    // until the calling thread comes back to that pipeline and passes over it. Once per park.
    // count: it takes a share of a count of all pairs and waits before counting it until the
    // calling thread passes over its pipeline or lands the workers (two minutes at most). ended: it
    // takes a unit and waits before judging it until the next park, when its calculation has
    // ended and its optimisers are gone (two minutes at most): it judges from what its judging
    // owns, and its outcome is refused. lock: it waits holding its pipeline's lock until the
    // calling thread gives up on the pipeline and judges the stretch again in another (two minutes
    // at most). While a park waits for a worker of its judging, the calling thread waits after
    // handing out each stretch (each count of all pairs, when the place is count) until the
    // worker has taken its place or has been in that stretch and left it: on a busy machine the
    // road would otherwise hang on whether the worker gets a core in time.
    enum class Park { none, unit, pipeline, count, ended, lock };
    static void park(int thread, Park where);
    // How often the rare roads were taken since the last park at a place (tests).
    struct Roads {
        int secondjudges = 0;  // a unit judged by a second thread
        int refused = 0;       // an outcome handed in and refused
        int latejudges = 0;    // a judge that found its stretch over
        int pipelinewaits = 0; // the calling thread waited for a pipeline
        int pipelineskips = 0; // it passed over a pipeline a late worker held
        int countedover = 0;   // it counted a share of the pairs a worker had taken
        int parkedtoolong = 0; // a parked worker gave up waiting to be passed over
        int landedjudges = 0;  // a judge that went on after the workers were landed
        int abandoned = 0;     // a stretch judged again: a worker kept its pipeline's lock
        int endedparks = 0;    // a worker took a unit and waits till its calculation ends
        int endedjudges = 0;   // the worker parked till its calculation ended handed in
    };
    // How long the calling thread waits for a pipeline's lock before it judges the stretch
    // again elsewhere: far beyond a hold's microseconds, far below a pause the user notices.
    static constexpr int kLockPatienceMs = 50;
    static Roads roads();

    struct JudgeScores;
    struct Snapshot;
    struct Unit;
    struct Pipeline;
    struct Relay;

private:
    void relaystretches(int thread);
    // False when the calling thread (0) gave up on the pipeline's lock.
    bool judgestretch(Pipeline& pipe, int thread);
    // The stretch in a pipeline made ready for it: that pipeline once its last partner is taken
    // over, null when the calling thread gave up on it.
    Pipeline* judgefrom(const Stretch& s);
    void countshares(Pipeline& pipe, int thread);
    bool takeunit(Pipeline& pipe, Unit& mine);
    void handin(Pipeline& pipe, Unit& mine);
    void commit(Pipeline& pipe, Unit& u);
    void keepoutcome(Unit& unit, TipMask a, TipMask b, bool firstequal,
                     const JudgeScores& scores) const;
    void judgeunit(const Pipeline& pipe, Unit& unit, JudgeScores& scores) const;
    void judgepartners(const Pipeline& pipe, Unit& unit, JudgeScores& scores) const;
    int judgeexchanges(const Pipeline& pipe, uint64_t version, TipMask& a, TipMask& b,
                       const Exchange* exchanges, int first, int last, const OtherLines& others,
                       bool& firstequal, JudgeScores& scores) const;
    OtherLines othersof(const Pipeline& pipe, const Snapshot& state, int partner,
                        bool resumed) const;
    Pipeline& freepipeline();

    void launch(int asked);
    // Hands the pipeline's stretch, or its count of all pairs, to the workers.
    void publish(const Pipeline& pipe, bool counting);

    // The calling thread's optimiser, read only in the calling thread's calls (its lines and
    // planes); the judges score with their own copy of its set-up, which lives as long as the
    // judging.
    const DistributionOptimizer* m_pOwner;
    std::unique_ptr<DistributionOptimizer> m_pScorer;
    std::unique_ptr<Relay> m_pRelay;
    int m_iWorkers = 0; // judging beside the calling thread
    int m_iShortfall = 0;
    int m_iPipelineThreads = 0; // the threads the pipelines are made for
};
