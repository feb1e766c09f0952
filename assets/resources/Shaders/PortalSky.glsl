// The track camera's sky with a portal: "_BackgroundTexture" (the current
// background's render) everywhere except inside a disc on the plane
// "_PortalPlane" (normal xyz, distance w) around "_PortalCenterPoint", where
// "_BackgroundTexture2" (the next background) shows. "_PortalProperties" is
// (alpha, warpedness, size, forceSecondAmount): the disc fades in by alpha,
// has radius size, bends what it shows by warpedness near its rim, and the
// whole sky turns to the next background by forceSecondAmount.
uniform sampler2D _BackgroundTexture;
uniform sampler2D _BackgroundTexture2;
uniform vec4 _PortalPlane;
uniform vec4 _PortalCenterPoint;
uniform vec4 _PortalProperties;

#pass Default
#pragma ztest always
#pragma zwrite off
#ifdef VERTEX
out vec2 v_screen;
out vec3 v_direction;
out vec3 v_eye;
void main() {
    vec4 farPoint = inverse(vurn_MatrixVP) * vec4(vurn_Vertex.xy, 1.0, 1.0);
    v_eye = (inverse(vurn_MatrixV) * vec4(0.0, 0.0, 0.0, 1.0)).xyz;
    v_direction = farPoint.xyz / farPoint.w - v_eye;
    v_screen = vurn_Vertex.xy * 0.5 + 0.5;
    gl_Position = vec4(vurn_Vertex.xy, 1.0, 1.0);
}
#endif
#ifdef FRAGMENT
in vec2 v_screen;
in vec3 v_direction;
in vec3 v_eye;
void main() {
    float alpha = _PortalProperties.x;
    float warp = _PortalProperties.y;
    float size = max(_PortalProperties.z, 1e-4);
    float forceSecond = _PortalProperties.w;
    vec3 d = normalize(v_direction);
    float denom = dot(_PortalPlane.xyz, d);
    float inside = 0.0;
    vec2 bend = vec2(0.0);
    if (abs(denom) > 1e-5) {
        float enter = -(dot(_PortalPlane.xyz, v_eye) + _PortalPlane.w) / denom;
        if (enter > 0.0) {
            vec3 hit = v_eye + d * enter - _PortalCenterPoint.xyz;
            float r = length(hit) / size;
            inside = alpha * (1.0 - smoothstep(0.96, 1.0, r));
            // Near the rim the next background is pulled towards the centre.
            bend = -normalize(hit.xy + vec2(1e-5)) * warp * 0.05 * smoothstep(0.3, 1.0, r);
        }
    }
    vec3 current = texture(_BackgroundTexture, v_screen).rgb;
    vec3 next = texture(_BackgroundTexture2, clamp(v_screen + bend, 0.0, 1.0)).rgb;
    float showNext = clamp(max(inside, forceSecond), 0.0, 1.0);
    vurn_FragColor = vec4(mix(current, next, showNext), 1.0);
}
#endif
