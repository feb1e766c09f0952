// A spin region's scrolling arrows: chevrons along the quad's length in
// "_ArrowColor" over "_GradientColor", moving with the track time.
uniform vec4 _ArrowColor;
uniform vec4 _GradientColor;
uniform float _TrackTime;

#pass Default
#pragma blend alpha
#pragma zwrite off
#ifdef VERTEX
out vec2 v_uv;
void main() {
    v_uv = vurn_UV0;
    gl_Position = vurn_MatrixVP * vurn_ObjectToWorld() * vec4(vurn_Vertex, 1.0);
}
#endif
#ifdef FRAGMENT
in vec2 v_uv;
void main() {
    // Four chevrons per quad, pointing along +v.
    float v = fract(v_uv.y * 4.0 - abs(v_uv.x - 0.5) - _TrackTime);
    float edge = max(fwidth(v), 1e-4);
    float arrow = smoothstep(0.55, 0.55 + edge, v) * (1.0 - smoothstep(0.8, 0.8 + edge, v));
    vec4 back = _GradientColor * vec4(1.0, 1.0, 1.0, v_uv.y);
    vurn_FragColor = mix(back, _ArrowColor, arrow * _ArrowColor.a);
}
#endif
