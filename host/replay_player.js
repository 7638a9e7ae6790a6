// Plays the run recorded in the page's replay-data over the level panels drawn beside it. Where the car is shown is
// kept on its element as data attributes (data-x, data-z in world metres), and where the stage lies on the page on
// the stage (data-screen-left, data-screen-top), so that a test or a person can read what is drawn where.
(function () {
    'use strict';

    const data = JSON.parse(document.getElementById('replay-data').textContent);
    const SVG = 'http://www.w3.org/2000/svg';
    const stage = document.getElementById('stage');
    const car = document.getElementById('car');
    const trail = document.getElementById('trail');
    const actors = document.getElementById('actors');
    const keys = document.getElementById('keys');
    const screenText = document.getElementById('screen-text');
    const slider = document.getElementById('time');
    const clock = document.getElementById('clock');
    const playButton = document.getElementById('play');
    const hud = document.getElementById('hud');
    const screenLine = document.getElementById('screen');
    const timeline = document.getElementById('timeline');

    // Samples: [t, car [x, z, fx, fz] or null, enemies [x, z, ...], drones [x, z, dropping, ...], beams [x1, z1, x2,
    // z2, ...], bursts [x, z, ...]].
    const samples = data.samples;
    const events = data.events;
    let time = 0;
    let playing = false;
    let speed = 1;
    let lastFrame = null;

    // Each game's car track: the samples with the car, within the game.
    for (const game of data.games) {
        game.track = samples.filter((s) => s[1] !== null && s[0] >= game.start && s[0] <= game.end);
        game.level = document.getElementById('level-' + game.number);
    }

    function gameAt(t) {
        return data.games.find((game) => t >= game.start && t <= game.end) || null;
    }

    // The index of the last entry of a list sorted by time whose time is at most t; -1 when there is none.
    function lastAtOrBefore(list, t, timeOf) {
        let low = 0;
        let high = list.length - 1;
        let found = -1;
        while (low <= high) {
            const middle = (low + high) >> 1;
            if (timeOf(list[middle]) <= t) {
                found = middle;
                low = middle + 1;
            } else {
                high = middle - 1;
            }
        }
        return found;
    }

    // World x and z to the stage's pixels, as the level's panel was drawn.
    function px(game, x) {
        return game.panel.x0 + x * game.panel.scale;
    }

    function py(game, z) {
        return game.panel.z0 + z * game.panel.scale;
    }

    function element(name, attributes) {
        const node = document.createElementNS(SVG, name);
        for (const [key, value] of Object.entries(attributes)) {
            node.setAttribute(key, value);
        }
        return node;
    }

    // Where the car is at t: between the samples on either side, in a straight line.
    function carAt(game, t) {
        const track = game.track;
        const i = lastAtOrBefore(track, t, (s) => s[0]);
        if (i < 0) {
            return null;
        }
        const [x, z, fx, fz] = track[i][1];
        const next = track[i + 1];
        if (!next || next[0] - track[i][0] > 0.25) {
            return {x, z, fx, fz};
        }
        const share = (t - track[i][0]) / (next[0] - track[i][0]);
        const [nx, nz] = next[1];
        return {x: x + (nx - x) * share, z: z + (nz - z) * share, fx, fz};
    }

    function drawCar(game, t) {
        const at = game ? carAt(game, t) : null;
        car.style.display = at ? '' : 'none';
        car.dataset.visible = at ? 'true' : 'false';
        if (!at) {
            delete car.dataset.x;
            delete car.dataset.z;
            return;
        }
        const angle = (Math.atan2(-at.fx, at.fz) * 180) / Math.PI;
        const scale = game.panel.scale;
        car.setAttribute('transform',
                         `translate(${px(game, at.x)},${py(game, at.z)}) rotate(${angle}) scale(${scale})`);
        car.dataset.x = at.x.toFixed(2);
        car.dataset.z = at.z.toFixed(2);
    }

    function drawTrail(game, t) {
        if (!game) {
            trail.setAttribute('points', '');
            return;
        }
        const last = lastAtOrBefore(game.track, t, (s) => s[0]);
        const points = [];
        for (let i = 0; i <= last; i++) {
            const [x, z] = game.track[i][1];
            points.push(px(game, x).toFixed(1) + ',' + py(game, z).toFixed(1));
        }
        trail.setAttribute('points', points.join(' '));
    }

    function drawActors(game, t) {
        actors.replaceChildren();
        if (!game) {
            return;
        }
        const i = lastAtOrBefore(samples, t, (s) => s[0]);
        if (i < 0 || samples[i][0] < game.start) {
            return;
        }
        const [, , enemies, drones, beams, bursts] = samples[i];
        const scale = game.panel.scale;
        for (let j = 0; j + 1 < bursts.length; j += 2) {
            actors.appendChild(element('circle', {cx: px(game, bursts[j]), cy: py(game, bursts[j + 1]), r: 3 * scale,
                                                  fill: '#ff9900', 'fill-opacity': 0.5, stroke: '#cc6600'}));
        }
        for (let j = 0; j + 3 < beams.length; j += 4) {
            actors.appendChild(element('line', {x1: px(game, beams[j]), y1: py(game, beams[j + 1]),
                                                x2: px(game, beams[j + 2]), y2: py(game, beams[j + 3]),
                                                stroke: '#e41a1c', 'stroke-width': 2.5}));
        }
        for (let j = 0; j + 1 < enemies.length; j += 2) {
            const size = 2.4 * scale;
            actors.appendChild(element('rect', {x: px(game, enemies[j]) - size / 2, y: py(game, enemies[j + 1]) - size / 2,
                                                width: size, height: size, fill: '#ff7f0e', stroke: '#803f00',
                                                class: 'enemy-car'}));
        }
        for (let j = 0; j + 2 < drones.length; j += 3) {
            actors.appendChild(element('circle', {cx: px(game, drones[j]), cy: py(game, drones[j + 1]),
                                                  r: 1.2 * scale, fill: '#9467bd',
                                                  stroke: drones[j + 2] ? '#e41a1c' : '#4b2a6b',
                                                  'stroke-width': drones[j + 2] ? 3 : 1, class: 'drone'}));
        }
    }

    function drawKeys(game, t) {
        keys.replaceChildren();
        if (!game) {
            return;
        }
        for (const [x, z, found] of game.keys) {
            if (found === null || found > t) {
                keys.appendChild(element('circle', {cx: px(game, x), cy: py(game, z), r: 6, fill: '#ffd700',
                                                    stroke: '#8c7000'}));
            }
        }
    }

    // The screen on at t, and the HUD's lines since the game began, newest first as the HUD shows them.
    function drawScreen(game, t) {
        const last = lastAtOrBefore(events, t, (e) => e[0]);
        let screen = '';
        const lines = [];
        for (let i = last; i >= 0; i--) {
            const [at, kind, text] = events[i];
            if (kind === 'screen' && screen === '') {
                screen = text;
            }
            if (kind === 'hud' && game && at >= game.start && lines.length < 8) {
                lines.push(text.replace(/^HUD: /, ''));
            }
        }
        screenLine.textContent = screen;
        hud.textContent = lines.join('\n');
        screenText.textContent = game ? '' : screen.replace(/^screen: /, '');
        for (const level of stage.querySelectorAll('.level')) {
            level.style.display = game && level === game.level ? '' : 'none';
        }
        for (const item of timeline.children) {
            item.classList.toggle('now', Number(item.dataset.index) === last);
            item.classList.toggle('past', Number(item.dataset.index) < last);
        }
        if (playing && last >= 0) {
            timeline.children[last].scrollIntoView({block: 'nearest'});
        }
    }

    function render() {
        const game = gameAt(time);
        const placed = stage.getBoundingClientRect();
        stage.dataset.screenLeft = placed.left.toFixed(1);
        stage.dataset.screenTop = placed.top.toFixed(1);
        document.body.dataset.time = time.toFixed(2);
        document.body.dataset.game = game ? String(game.number) : '';
        slider.value = time;
        clock.textContent = time.toFixed(2) + ' s / ' + data.duration.toFixed(2) + ' s';
        drawKeys(game, time);
        drawActors(game, time);
        drawTrail(game, time);
        drawCar(game, time);
        drawScreen(game, time);
    }

    function setTime(t) {
        time = Math.min(Math.max(t, 0), data.duration);
        render();
    }

    function setPlaying(value) {
        playing = value && time < data.duration;
        playButton.textContent = playing ? 'Pause' : 'Play';
        lastFrame = null;
        if (playing) {
            requestAnimationFrame(step);
        }
    }

    function step(now) {
        if (!playing) {
            return;
        }
        if (lastFrame !== null) {
            setTime(time + ((now - lastFrame) / 1000) * speed);
        }
        lastFrame = now;
        if (time >= data.duration) {
            setPlaying(false);
            return;
        }
        requestAnimationFrame(step);
    }

    function setSpeed(value) {
        speed = value;
        for (const button of document.querySelectorAll('button.speed')) {
            button.classList.toggle('chosen', Number(button.dataset.speed) === value);
        }
    }

    // #t=12.5 opens paused at 12.5 s; &speed=4 and &play are taken too.
    function readAddress() {
        const wanted = new URLSearchParams(location.hash.replace(/^#/, ''));
        if (wanted.has('speed')) {
            setSpeed(Number(wanted.get('speed')) || 1);
        }
        setTime(wanted.has('t') ? Number(wanted.get('t')) || 0 : time);
        setPlaying(wanted.has('play'));
    }

    events.forEach(([at, kind, text], index) => {
        const item = document.createElement('li');
        item.dataset.index = String(index);
        item.dataset.t = String(at);
        item.className = 'event ' + kind;
        item.textContent = at.toFixed(2).padStart(7) + '  ' + text;
        item.addEventListener('click', () => {
            setPlaying(false);
            setTime(at);
        });
        timeline.appendChild(item);
    });
    slider.max = data.duration;
    slider.step = 0.01;
    slider.addEventListener('input', () => {
        setPlaying(false);
        setTime(Number(slider.value));
    });
    playButton.addEventListener('click', () => {
        if (time >= data.duration) {
            setTime(0);
        }
        setPlaying(!playing);
    });
    for (const button of document.querySelectorAll('button.speed')) {
        button.addEventListener('click', () => setSpeed(Number(button.dataset.speed)));
    }
    document.addEventListener('keydown', (event) => {
        if (event.key === ' ') {
            event.preventDefault();
            playButton.click();
        }
    });
    window.addEventListener('hashchange', readAddress);
    setSpeed(1);
    readAddress();
})();
