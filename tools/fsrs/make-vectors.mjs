// Writes tests/fixtures/fsrs/vectors.json: review sequences run through the
// reference FSRS-6 scheduler (ts-fsrs, version pinned in package.json).
// Run: npm install && node make-vectors.mjs
import { writeFileSync, mkdirSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { fsrs, createEmptyCard, Rating, default_w, FSRSVersion } from 'ts-fsrs';

const here = dirname(fileURLToPath(import.meta.url));
const out = join(here, '..', '..', 'tests', 'fixtures', 'fsrs', 'vectors.json');

// Right is Good, wrong is Again; no learning steps (every answer is scheduled
// in whole days), short-term stability for a second answer on the same day,
// no fuzz. The interval is the scheduler's: after a Good review it is at least
// a day longer than a Hard review's would be.
const options = {
  enable_fuzz: false,
  enable_short_term: true,
  learning_steps: [],
  relearning_steps: [],
};

// Each step: [days since the previous answer, 'G' right or 'A' wrong].
// Times are at or after noon UTC so a gap in days is a gap in calendar days.
const sequences = [
  { name: 'always right', steps: [[0, 'G'], [1, 'G'], [3, 'G'], [8, 'G'], [20, 'G'], [60, 'G'], [150, 'G']] },
  { name: 'wrong first', steps: [[0, 'A'], [1, 'G'], [2, 'G'], [5, 'G'], [14, 'G']] },
  { name: 'alternating', steps: [[0, 'G'], [2, 'A'], [1, 'G'], [4, 'A'], [1, 'G'], [7, 'G']] },
  { name: 'same day', steps: [[0, 'G'], [0, 'G'], [0, 'A'], [0, 'G'], [1, 'G'], [0, 'A'], [3, 'G']] },
  { name: 'long gaps', steps: [[0, 'G'], [365, 'G'], [1000, 'A'], [3000, 'G'], [0, 'G'], [4000, 'G']] },
  { name: 'wrong streak', steps: [[0, 'A'], [0, 'A'], [1, 'A'], [0, 'A'], [2, 'A'], [30, 'A'], [1, 'G']] },
  { name: 'lapse after a long run', steps: [[0, 'G'], [4, 'G'], [12, 'G'], [40, 'G'], [120, 'A'], [1, 'G'], [3, 'G'], [9, 'G']] },
  {
    name: 'many answers',
    steps: [[0, 'G'], [1, 'A'], [0, 'G'], [2, 'G'], [5, 'A'], [1, 'G'], [0, 'G'], [6, 'G'], [17, 'G'],
            [45, 'A'], [2, 'G'], [10, 'G'], [25, 'G'], [80, 'G'], [200, 'A'], [0, 'A'], [1, 'G'], [30, 'G'],
            [90, 'G'], [365, 'G']],
  },
  { name: 'retention 0.80', retention: 0.8, steps: [[0, 'G'], [2, 'G'], [9, 'A'], [1, 'G'], [30, 'G']] },
  { name: 'retention 0.97', retention: 0.97, steps: [[0, 'A'], [1, 'G'], [1, 'G'], [3, 'G'], [0, 'A'], [2, 'G']] },
];

const dayMs = 86400000;
const start = Date.UTC(2025, 0, 6, 12, 0, 0);

const result = {
  reference: FSRSVersion,
  options,
  w: [...default_w],
  sequences: sequences.map(({ name, steps, retention = 0.9 }) => {
    const f = fsrs({ ...options, request_retention: retention });
    let card = createEmptyCard(new Date(start));
    let day = 0;
    let minute = 0;
    const rows = steps.map(([gap, grade], i) => {
      day += gap;
      minute = gap === 0 && i > 0 ? minute + 7 : 0; // later the same day
      const now = new Date(start + day * dayMs + minute * 60000);
      const { card: next } = f.next(card, now, grade === 'G' ? Rating.Good : Rating.Again);
      // R at the answer, over the whole days the scheduler counted
      const r = i === 0 ? null : f.forgetting_curve(next.elapsed_days, card.stability);
      card = next;
      return {
        gap,
        right: grade === 'G',
        r,
        d: card.difficulty,
        s: card.stability,
        interval: card.scheduled_days,
      };
    });
    return { name, retention, steps: rows };
  }),
};

mkdirSync(dirname(out), { recursive: true });
writeFileSync(out, JSON.stringify(result, null, 1) + '\n');
console.log(`wrote ${out}`);
