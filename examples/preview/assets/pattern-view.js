'use strict';

// The pattern view's table: fills it with the cells the /pattern endpoint sends (the notation
// is the server's; nothing here reads a cell beyond splitting it into its fields) and keeps the
// playing row, and the notes playing on it, in view. Compact cells show one field, the note or,
// on a row without one, the effect, with the whole cell as the cell's title: 32 channels fit a
// laptop screen that way. Full cells scroll sideways, following the playing notes.
window.OrvoPatternView = (() => {
  const empty = (field) => /^\.+$/.test(field);

  /** The field a compact cell shows: the note, else the effect, else the empty note. */
  function compactText(cell) {
    const [note, , , effect] = cell.split(' ');
    if (!empty(note) || effect === undefined || empty(effect)) return note;
    return effect;
  }

  /** Replaces the table's body with the rows of $data (the /pattern endpoint's JSON). */
  function fill(table, data) {
    const body = document.createElement('tbody');
    data.cells.forEach((cells, row) => {
      const tr = body.insertRow();
      tr.insertCell().textContent = String(row);
      for (const cell of cells) {
        const td = tr.insertCell();
        td.dataset.cell = cell;
        td.title = cell;
        const fields = cell.split(' ');
        if (!empty(fields[0])) td.classList.add('note');
        if (fields.every(empty)) td.classList.add('empty');
      }
    });
    table.tBodies[0].replaceWith(body);
    show(table);
  }

  /** Writes each cell's text as the table's mode (compact or full) wants it. */
  function show(table) {
    const compact = table.classList.contains('compact');
    for (const td of table.tBodies[0].querySelectorAll('td[data-cell]')) {
      const cell = td.dataset.cell;
      td.textContent = compact ? compactText(cell) : cell;
    }
  }

  function setCompact(table, compact) {
    table.classList.toggle('compact', compact);
    show(table);
  }

  /**
   * Scrolls the table's box to $tr: the row to the middle, and sideways to the row's first
   * note when none of its notes is in view.
   */
  function keepInView(table, tr) {
    const box = table.parentElement;
    box.scrollTop = tr.offsetTop - box.clientHeight / 2 + tr.offsetHeight / 2;
    const notes = [...tr.querySelectorAll('td.note')];
    if (notes.length === 0) return;
    const rowLabel = tr.cells[0].offsetWidth;
    const left = box.scrollLeft + rowLabel;
    const right = box.scrollLeft + box.clientWidth;
    const visible = (td) => td.offsetLeft >= left && td.offsetLeft + td.offsetWidth <= right;
    if (!notes.some(visible)) box.scrollLeft = notes[0].offsetLeft - rowLabel;
  }

  return { fill, setCompact, keepInView };
})();
